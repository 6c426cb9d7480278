#pragma once

#include "profiles/formatinfo.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace tinyxml2 {
class XMLDocument;
}

// The read-only profile catalogue embedded in the program. Entries are views
// onto the parsed document, which is kept for the life of the process.
class CVideoProfileInfoManager
{
public:
    static CVideoProfileInfoManager* instance();

    // The single instance reads ":/res/Format.dat"; other sources serve checks
    // and tools that read a catalogue file directly.
    explicit CVideoProfileInfoManager(const QString& source = QStringLiteral(":/res/Format.dat"));
    virtual ~CVideoProfileInfoManager();
    CVideoProfileInfoManager(const CVideoProfileInfoManager&) = delete;
    CVideoProfileInfoManager& operator=(const CVideoProfileInfoManager&) = delete;

    // Null when the catalogue has no row with this id.
    const FormatInfo* getFormatInfo(const QString& id) const;
    // Every id in catalogue order.
    QStringList ids() const { return m_order; }
    int count() const { return int(m_order.size()); }

protected:
    virtual bool load();

private:
    QString m_source;
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    std::map<QString, FormatInfo> m_index;
    QStringList m_order;
};
