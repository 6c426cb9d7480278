/*
 * Keeps the user's profile file, upc.xml in the app data folder, as a tinyxml2 document, and
 * answers questions about it: categories per group, Format entries per category, the recent list
 * and the current profile. The constructor seeds a missing file from the installed default and
 * loads it with size and layout checks. A file that does not load is set aside and replaced by the
 * default, and the result is saved back. save writes only after a successful load and only when
 * the printed text differs from what is on disk; SaveBatch defers saving until its outermost
 * instance ends. Entries dropped from Recent, or created for ids the file lacks, are moved under a
 * holder element outside the tree instead of being deleted.
 */
#include "profiles/videoprofileuserconfig.h"

#include "config/videouserconfig.h"
#include "profiles/cvideoprofileinfomanager.h"
#include "profiles/xmltext.h"
#include "util/appdatafolder.h"
#include "util/keptfile.h"
#include "util/programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <tinyxml2.h>

namespace {

// Names of the group elements under the root Config element.
const char* const kUserProfiles = "UserProfiles";
const char* const kDvdProfiles = "DVDProfiles";
const char* const kFormatsProfiles = "FormatsProfiles";
const char* const kDeviceProfiles = "DeviceProfiles";
// Title of the category in the own group that addRecent and initialProfile maintain.
const QString kRecent = QStringLiteral("Recent");

// Maps each live document to its store, so that storeOf can find the store from only a document
// pointer. It is a function-local static, so it exists before first use.
QHash<const tinyxml2::XMLDocument*, VideoProfileUserConfig*>& stores()
{
    static QHash<const tinyxml2::XMLDocument*, VideoProfileUserConfig*> map;
    return map;
}

// The comparison is made after lower-casing, so "FALSE" and "False" both match "false".
bool isTrue(const tinyxml2::XMLElement* entry, const char* attribute, const char* value)
{
    return XmlText::attribute(entry, attribute).toLower() == QLatin1String(value);
}

// A category is offered when it is a placeholder without entries, or when at
// least one entry is explicitly shown; entries without `skip` do not count.
bool isListed(const tinyxml2::XMLElement* category)
{
    // A category with no Format child is a placeholder and always listed.
    const tinyxml2::XMLElement* entry = category->FirstChildElement("Format");
    if (!entry)
        return true;
    for (; entry; entry = entry->NextSiblingElement("Format")) {
        if (isTrue(entry, "skip", "false"))
            return true;
    }
    return false;
}

// The shipped category titles that are words rather than brand names, so the
// translation tools find them; any other title is shown as it is written.
[[maybe_unused]] const char* const kTranslatedCategoryTitles[] = {
    QT_TRANSLATE_NOOP("QObject", "Recent"),        QT_TRANSLATE_NOOP("QObject", "My Favourites"),
    QT_TRANSLATE_NOOP("QObject", "Favourites"),    QT_TRANSLATE_NOOP("QObject", "DVD"),
    QT_TRANSLATE_NOOP("QObject", "Common Video"),  QT_TRANSLATE_NOOP("QObject", "Common Audio"),
    QT_TRANSLATE_NOOP("QObject", "HD Video"),      QT_TRANSLATE_NOOP("QObject", "3D Video"),
    QT_TRANSLATE_NOOP("QObject", "Online Video"),  QT_TRANSLATE_NOOP("QObject", "Game Hardware"),
    QT_TRANSLATE_NOOP("QObject", "Media Players"), QT_TRANSLATE_NOOP("QObject", "Mobile Phones"),
    QT_TRANSLATE_NOOP("QObject", "All Profiles"),  QT_TRANSLATE_NOOP("QObject", "Get More Profiles"),
    QT_TRANSLATE_NOOP("QObject", "Modern"),
};

// Looks the title up in the "QObject" translation context. When there is no translation, Qt
// returns the title unchanged.
QString caption(const QString& title)
{
    return QCoreApplication::translate("QObject", title.toUtf8().constData());
}

} // namespace

// Created on first call, with no parent, and never deleted; every caller shares the same document.
VideoProfileUserConfig* VideoProfileUserConfig::instance()
{
    static VideoProfileUserConfig* store = new VideoProfileUserConfig(userFilePath(), defaultFilePath());
    return store;
}

QString VideoProfileUserConfig::userFilePath()
{
    return appDataFolder() + QStringLiteral("/upc.xml");
}

QString VideoProfileUserConfig::defaultFilePath()
{
    return ProgramFolders::dataPath(QStringLiteral("upc.xml"));
}

// Whitespace is collapsed during parsing. The store is registered in stores() before anything
// loads, so storeOf works for every element of its document.
VideoProfileUserConfig::VideoProfileUserConfig(const QString& fileName, const QString& defaultFileName,
                                               QObject* parent)
    : QObject(parent)
    , m_fileName(fileName)
    , m_document(std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::COLLAPSE_WHITESPACE))
{
    stores().insert(m_document.get(), this);
    qDebug("upc config filename = %s", qPrintable(QDir::toNativeSeparators(m_fileName)));

    // If seeding fails, the load below fails as well. m_loaded then stays false, and save refuses
    // to write anything.
    if (!QFileInfo::exists(m_fileName))
        seedFrom(defaultFileName, m_fileName);
    m_loaded = loadFile(m_fileName);
    qDebug("upc loaded = [%s]", m_loaded ? "true" : "false");

    // A file that is there but does not load is the user's: set it aside
    // untouched and start again from the default. Without a default there is
    // nothing to start from, and the file stays where it is.
    if (!m_loaded && QFileInfo::exists(m_fileName) && QFileInfo::exists(defaultFileName) && keepUnreadableFile()
        && seedFrom(defaultFileName, m_fileName)) {
        m_loaded = loadFile(m_fileName);
        qDebug("upc loaded from default = [%s]", m_loaded ? "true" : "false");
    }
    // Saving straight after loading rewrites the file in the printer's layout whenever that
    // differs from the bytes read. After that, m_savedText holds the printed form.
    if (m_loaded)
        save();

    // Parsing clears the document, so the holder of detached entries is made last.
    m_detached = m_document->NewElement("Detached");
}

// Removes the map entry so that storeOf cannot return a store that has been destroyed.
VideoProfileUserConfig::~VideoProfileUserConfig()
{
    stores().remove(m_document.get());
}

VideoProfileUserConfig* VideoProfileUserConfig::storeOf(const tinyxml2::XMLDocument* document)
{
    return stores().value(document, nullptr);
}

// Checks in order: file type and size, opening, a bounded read, parsing, the root element's name,
// and a round trip of the printed text. Every failure after parsing clears the document, and
// m_savedText is updated only on success.
bool VideoProfileUserConfig::loadFile(const QString& fileName)
{
    // Checked before opening: a pipe would block the open, a device would never end.
    const QFileInfo info(fileName);
    if (info.exists() && (!info.isFile() || info.size() > MaxFileBytes)) {
        qDebug("upc refused = [%s], reason = [%s]", qPrintable(fileName),
               info.isFile() ? "too large" : "not a regular file");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("upc not readable = [%s], reason = [%s]", qPrintable(fileName), qPrintable(file.errorString()));
        return false;
    }
    // Reading one byte past the limit catches a file that grew after the size check, without
    // reading all of it.
    const QByteArray data = file.read(MaxFileBytes + 1);
    if (data.size() > MaxFileBytes) {
        qDebug("upc refused = [%s], reason = [too large]", qPrintable(fileName));
        return false;
    }
    if (m_document->Parse(data.constData(), size_t(data.size())) != tinyxml2::XML_SUCCESS) {
        qDebug("upc not parsed = [%s], reason = [%s]", qPrintable(fileName), m_document->ErrorStr());
        m_document->Clear();
        return false;
    }
    // Kept only in the program's own layout (an empty one gets its root when
    // saved), and only when what would be written back reads again: the
    // parser lets text beside the elements pass that it refuses once written.
    const tinyxml2::XMLElement* root = m_document->RootElement();
    tinyxml2::XMLPrinter printer;
    m_document->Print(&printer);
    tinyxml2::XMLDocument written(true, tinyxml2::COLLAPSE_WHITESPACE);
    // CStrSize counts the terminating NUL, hence the -1. An absent root passes the name test; save
    // adds one later.
    if ((root && qstrcmp(root->Name(), "Config") != 0) ||
        written.Parse(printer.CStr(), size_t(printer.CStrSize() - 1)) != tinyxml2::XML_SUCCESS) {
        qDebug("upc not parsed = [%s], reason = [not a profile file]", qPrintable(fileName));
        m_document->Clear();
        return false;
    }
    m_savedText = data;
    return true;
}

// A non-empty path from KeptFile::setAside counts as success.
bool VideoProfileUserConfig::keepUnreadableFile()
{
    return !KeptFile::setAside(m_fileName).isEmpty();
}

// QFile::copy does not overwrite an existing file, so seeding succeeds only when fileName is
// absent. The folder is created first, because a fresh app data folder may not exist yet.
bool VideoProfileUserConfig::seedFrom(const QString& defaultFileName, const QString& fileName)
{
    if (defaultFileName.isEmpty() || !QFileInfo::exists(defaultFileName)) {
        qDebug("upc default missing = [%s]", qPrintable(defaultFileName));
        return false;
    }
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (!QFile::copy(defaultFileName, fileName)) {
        qDebug("upc not seeded = [%s] from [%s]", qPrintable(fileName), qPrintable(defaultFileName));
        return false;
    }
    // The installed default may be read-only; the user's copy is written back.
    QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

// Raises the store's batch depth for the lifetime of this object. A null store makes the batch do
// nothing.
VideoProfileUserConfig::SaveBatch::SaveBatch(VideoProfileUserConfig* store)
    : m_store(store)
{
    if (m_store)
        ++m_store->m_batchDepth;
}

VideoProfileUserConfig::SaveBatch::~SaveBatch()
{
    // Only the outermost batch saves, and only if a save was asked for meanwhile. With two nested
    // batches, the inner one takes the depth from 2 to 1 and returns; the outer one takes it to 0
    // and saves.
    if (!m_store || --m_store->m_batchDepth > 0 || !m_store->m_savePending)
        return;
    m_store->m_savePending = false;
    m_store->save();
}

// Inside a batch this only marks the save as pending and reports success.
bool VideoProfileUserConfig::save()
{
    if (m_batchDepth > 0) {
        m_savePending = true;
        return true;
    }
    // Writing a document that never loaded would replace the user's file with nothing.
    if (!m_loaded) {
        qDebug("upc not saved, nothing was loaded = [%s]", qPrintable(m_fileName));
        return false;
    }
    // A document loaded empty gets its Config root here, the first time it is saved.
    if (!m_document->RootElement())
        m_document->InsertEndChild(m_document->NewElement("Config"));

    tinyxml2::XMLPrinter printer;
    m_document->Print(&printer);
    QByteArray text(printer.CStr(), printer.CStrSize() - 1);
    // Indenting makes a large file larger still; what the next start would
    // refuse to read is never written.
    if (text.size() > MaxFileBytes) {
        // Tries the compact form without indentation before giving up on size.
        tinyxml2::XMLPrinter compact(nullptr, true);
        m_document->Print(&compact);
        text = QByteArray(compact.CStr(), compact.CStrSize() - 1);
    }
    if (text.size() > MaxFileBytes) {
        qDebug("upc not saved = [%s], reason = [larger than %lld bytes]", qPrintable(m_fileName),
               MaxFileBytes);
        return false;
    }
    // The file is written only when its content changes.
    if (text == m_savedText && QFileInfo(m_fileName).isFile())
        return true;
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // therefore leaves the previous file in place, and m_savedText unchanged.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        qDebug("upc not saved = [%s], reason = [%s]", qPrintable(m_fileName), qPrintable(file.errorString()));
        return false;
    }
    m_savedText = text;
    return true;
}

// Returns the first child of the root with that name, or null when there is no root.
tinyxml2::XMLElement* VideoProfileUserConfig::group(const QString& name) const
{
    tinyxml2::XMLElement* root = m_document->RootElement();
    return root ? root->FirstChildElement(name.toUtf8().constData()) : nullptr;
}

// With includeAll false, categories are filtered through isListed. Each entry carries the raw
// title, its translated caption and the icon name.
CategoryList VideoProfileUserConfig::categoryList(const QString& groupName, bool includeAll) const
{
    CategoryList list;
    const tinyxml2::XMLElement* parent = group(groupName);
    for (const tinyxml2::XMLElement* category = parent ? parent->FirstChildElement("Category") : nullptr; category;
         category = category->NextSiblingElement("Category")) {
        if (!includeAll && !isListed(category))
            continue;
        const QString title = XmlText::attribute(category, "title");
        list.append({title, caption(title), XmlText::attribute(category, "icon")});
    }
    return list;
}

CategoryList VideoProfileUserConfig::userCategories() const
{
    return categoryList(QLatin1String(kUserProfiles), true);
}

CategoryList VideoProfileUserConfig::dvdCategories() const
{
    return categoryList(QLatin1String(kDvdProfiles), false);
}

CategoryList VideoProfileUserConfig::formatCategories() const
{
    return categoryList(QLatin1String(kFormatsProfiles), false);
}

CategoryList VideoProfileUserConfig::deviceCategories() const
{
    return categoryList(QLatin1String(kDeviceProfiles), false);
}

// Returns the first category in the group whose title matches exactly, or null.
tinyxml2::XMLElement* VideoProfileUserConfig::findCategory(const QString& groupName, const QString& title) const
{
    tinyxml2::XMLElement* parent = group(groupName);
    for (tinyxml2::XMLElement* category = parent ? parent->FirstChildElement("Category") : nullptr; category;
         category = category->NextSiblingElement("Category")) {
        if (XmlText::attribute(category, "title") == title)
            return category;
    }
    return nullptr;
}

// Searches own, disc, format and device groups in that order. When a title occurs in more than one
// group, the first group wins.
tinyxml2::XMLElement* VideoProfileUserConfig::findCategoryAnywhere(const QString& title) const
{
    for (const char* groupName : {kUserProfiles, kDvdProfiles, kFormatsProfiles, kDeviceProfiles}) {
        if (tinyxml2::XMLElement* category = findCategory(QLatin1String(groupName), title))
            return category;
    }
    return nullptr;
}

CategoryInfo VideoProfileUserConfig::categoryInfo(const QString& title) const
{
    const tinyxml2::XMLElement* category = findCategoryAnywhere(title);
    if (!category)
        return {};
    return {title, caption(title), XmlText::attribute(category, "icon")};
}

// Entries without a catalogue row are logged and always left out. Skipped entries are kept only
// when includeSkipped is true.
QList<VideoProfileFormatUserConfig> VideoProfileUserConfig::profilesOfCategory(const QString& title,
                                                                                bool includeSkipped) const
{
    QList<VideoProfileFormatUserConfig> profiles;
    tinyxml2::XMLElement* category = findCategoryAnywhere(title);
    for (tinyxml2::XMLElement* entry = category ? category->FirstChildElement("Format") : nullptr; entry;
         entry = entry->NextSiblingElement("Format")) {
        const VideoProfileFormatUserConfig profile(entry);
        if (!profile.isValid()) {
            qDebug("Format is not Valid! id = [%s]", qPrintable(profile.id()));
            continue;
        }
        if (includeSkipped || !profile.isSkipped())
            profiles.append(profile);
    }
    return profiles;
}

// A title counts as shown if it matches the title or caption of any listed category. All four
// lists are rebuilt on every call. The own group is never filtered, so its categories are hidden
// only when the title is missing altogether.
bool VideoProfileUserConfig::isCategoryHidden(const QString& title) const
{
    for (const CategoryList& list : {userCategories(), dvdCategories(), formatCategories(), deviceCategories()}) {
        for (const CategoryInfo& category : list) {
            if (category.title == title || category.caption == title)
                return false;
        }
    }
    return true;
}

// InsertEndChild unlinks the element from its current parent. It stays alive, owned by the
// document, so values pointing at it still work.
tinyxml2::XMLElement* VideoProfileUserConfig::detach(tinyxml2::XMLElement* entry)
{
    m_detached->InsertEndChild(entry);
    return entry;
}

// Does nothing when there is no Recent category. Otherwise it finds the first entry with this id
// and counts every Format entry in the category.
void VideoProfileUserConfig::addRecent(const QString& id)
{
    tinyxml2::XMLElement* recent = findCategory(QLatin1String(kUserProfiles), kRecent);
    if (!recent)
        return;

    tinyxml2::XMLElement* entry = nullptr;
    int count = 0;
    for (tinyxml2::XMLElement* e = recent->FirstChildElement("Format"); e; e = e->NextSiblingElement("Format")) {
        if (!entry && XmlText::attribute(e, "id") == id)
            entry = e;
        ++count;
    }

    // A profile chosen again moves to the front as the same element, so the
    // current profile and the menu's items that refer to it stay valid.
    const int limit = entry ? MaxRecentProfiles : MaxRecentProfiles - 1;
    while (count > limit) {
        tinyxml2::XMLElement* last = recent->LastChildElement("Format");
        // The entry being moved to the front is never the one trimmed; the trim takes the entry
        // before it.
        if (last == entry)
            last = last->PreviousSiblingElement("Format");
        detach(last);
        --count;
    }
    if (!entry) {
        entry = m_document->NewElement("Format");
        entry->SetAttribute("id", id.toUtf8().constData());
    }

    tinyxml2::XMLElement* first = recent->FirstChildElement("Format");
    if (first != entry) {
        // The entry is placed directly after whatever node precedes the first Format entry.
        // Without any Format entry it goes after the last child, or becomes the first child of an
        // empty category.
        tinyxml2::XMLNode* before = first ? first->PreviousSibling() : recent->LastChild();
        if (before)
            recent->InsertAfterChild(before, entry);
        else
            recent->InsertFirstChild(entry);
    }
    save();
}

// The first valid Recent entry wins. Otherwise the choice falls to defaultProfile.
VideoProfileFormatUserConfig VideoProfileUserConfig::initialProfile() const
{
    tinyxml2::XMLElement* recent = findCategory(QLatin1String(kUserProfiles), kRecent);
    for (tinyxml2::XMLElement* entry = recent ? recent->FirstChildElement("Format") : nullptr; entry;
         entry = entry->NextSiblingElement("Format")) {
        const VideoProfileFormatUserConfig profile(entry);
        if (profile.isValid())
            return profile;
        qDebug("Format is not Valid! id = [%s]", qPrintable(profile.id()));
    }
    return defaultProfile();
}

// Takes the first listed category of the disc, format and device groups, in that order, counting
// skipped entries too. With none it returns an empty, invalid record.
VideoProfileFormatUserConfig VideoProfileUserConfig::defaultProfile() const
{
    for (const CategoryList& list : {dvdCategories(), formatCategories(), deviceCategories()}) {
        if (list.isEmpty())
            continue;
        const QList<VideoProfileFormatUserConfig> profiles = profilesOfCategory(list.first().title, true);
        if (!profiles.isEmpty())
            return profiles.first();
    }
    return VideoProfileFormatUserConfig();
}

// Searches the disc, format, device and own groups in that order and returns the first entry with
// this id. An id unknown to the file but known to the catalogue gets a new entry outside the tree.
VideoProfileFormatUserConfig VideoProfileUserConfig::profileForId(const QString& id)
{
    for (const char* groupName : {kDvdProfiles, kFormatsProfiles, kDeviceProfiles, kUserProfiles}) {
        tinyxml2::XMLElement* parent = group(QLatin1String(groupName));
        for (tinyxml2::XMLElement* category = parent ? parent->FirstChildElement("Category") : nullptr; category;
             category = category->NextSiblingElement("Category")) {
            for (tinyxml2::XMLElement* entry = category->FirstChildElement("Format"); entry;
                 entry = entry->NextSiblingElement("Format")) {
                if (XmlText::attribute(entry, "id") == id)
                    return VideoProfileFormatUserConfig(entry);
            }
        }
    }
    if (!CVideoProfileInfoManager::instance()->getFormatInfo(id))
        return VideoProfileFormatUserConfig();
    tinyxml2::XMLElement* entry = m_document->NewElement("Format");
    entry->SetAttribute("id", id.toUtf8().constData());
    return VideoProfileFormatUserConfig(detach(entry));
}

// Chosen lazily from initialProfile on first call. The result may be an invalid record when
// nothing could be found.
VideoProfileFormatUserConfig VideoProfileUserConfig::currentProfile()
{
    if (!m_currentProfile)
        setCurrentProfile(initialProfile());
    return *m_currentProfile;
}

// Stores its own copy, then emits the change both by name and by value.
void VideoProfileUserConfig::setCurrentProfile(const VideoProfileFormatUserConfig& profile)
{
    m_currentProfile = std::make_unique<VideoProfileFormatUserConfig>(profile);
    emit currentProfileChanged(profile.name());
    emit currentProfileChanged(profile);
    const QSize size = profile.resolution();
    qDebug("size = %d,%d", size.width(), size.height());
}

bool VideoProfileUserConfig::isAppleProfile(const VideoProfileFormatUserConfig& profile) const
{
    // An invalid profile never belongs to the category.
    if (!profile.isValid())
        return false;
    // Membership is checked by id against the listed, non-skipped entries of this category.
    const QList<VideoProfileFormatUserConfig> apple = profilesOfCategory(QStringLiteral("Apple"), false);
    for (const VideoProfileFormatUserConfig& candidate : apple) {
        if (candidate.id() == profile.id())
            return true;
    }
    return false;
}

bool VideoProfileUserConfig::effectiveOutputToItunes() const
{
    // Does not create a current profile. Until one is set, this returns false, as it does when the
    // first VideoUserConfig check fails.
    if (!m_currentProfile || !VideoUserConfig::isItunesInstalled())
        return false;
    return VideoUserConfig::instance()->outputToItunes() && isAppleProfile(*m_currentProfile);
}
