/*
 * Reads the catalogue file once, at construction, into a tinyxml2 document and indexes every
 * FormatInfo row under its id attribute, keeping first-seen order in a separate list. Index
 * entries are FormatInfo views pointing into that document, so the document must outlive every
 * pointer getFormatInfo hands out.
 */
#include "profiles/cvideoprofileinfomanager.h"

#include "profiles/xmltext.h"

#include <QFile>

#include <tinyxml2.h>

CVideoProfileInfoManager* CVideoProfileInfoManager::instance()
{
    // Built on first call and never deleted, so pointers taken from this instance stay valid for
    // the rest of the process.
    static CVideoProfileInfoManager* manager = new CVideoProfileInfoManager;
    return manager;
}

CVideoProfileInfoManager::CVideoProfileInfoManager(const QString& source)
    : m_source(source)
    , m_document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE))
{
    // Runs during construction, so the language calls this class's own load() here even when a
    // subclass overrides it.
    load();
}

CVideoProfileInfoManager::~CVideoProfileInfoManager() = default;

bool CVideoProfileInfoManager::load()
{
    QFile file(m_source);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("catalogue not readable = [%s], reason = [%s]", qPrintable(m_source),
               qPrintable(file.errorString()));
        return false;
    }
    const QByteArray data = file.readAll();
    if (m_document->Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS) {
        qDebug("catalogue not parsed = [%s], reason = [%s]", qPrintable(m_source), m_document->ErrorStr());
        // Dropping the half-parsed tree leaves the index empty, so every later lookup returns
        // null.
        m_document->Clear();
        return false;
    }
    const tinyxml2::XMLElement* root = m_document->RootElement();
    // A missing root or a root without FormatInfo rows leaves the index empty, yet load still
    // reports success.
    for (const tinyxml2::XMLElement* row = root ? root->FirstChildElement("FormatInfo") : nullptr; row;
         row = row->NextSiblingElement("FormatInfo")) {
        const QString id = XmlText::attribute(row, "id");
        // try_emplace keeps the first row with a given id. Example: rows a, b, a give ids() = [a,
        // b], and a resolves to the first row.
        if (m_index.try_emplace(id, row).second)
            m_order.append(id);
        else
            qDebug("catalogue id repeated = [%s], later row ignored", qPrintable(id));
    }
    return true;
}

const FormatInfo* CVideoProfileInfoManager::getFormatInfo(const QString& id) const
{
    const auto it = m_index.find(id);
    if (it == m_index.end()) {
        qDebug("getFormatInfo Failed. formatID = [%s]", qPrintable(id));
        return nullptr;
    }
    // std::map nodes never move on insert, and load only inserts, so this address stays put.
    return &it->second;
}
