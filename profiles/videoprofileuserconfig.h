#pragma once

#include "profiles/categoryinfo.h"
#include "profiles/videoprofileformatuserconfig.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

// The user's own view of the catalogue, kept in upc.xml: which categories the
// profile menu offers in its four groups, which profiles each lists, which are
// hidden, the user's overrides and the recently chosen profiles.
// The document is loaded once and never replaced, so records made from its
// entries stay valid for the whole run.
class VideoProfileUserConfig : public QObject
{
    Q_OBJECT
public:
    static VideoProfileUserConfig* instance();

    // The per-user file and the read-only default it is seeded from.
    static QString userFilePath();
    static QString defaultFilePath();

    // Loads `fileName`, seeding it from `defaultFileName` when it does not
    // exist, and writes it back in the program's own layout when that differs.
    explicit VideoProfileUserConfig(const QString& fileName, const QString& defaultFileName = QString(),
                                    QObject* parent = nullptr);
    ~VideoProfileUserConfig() override;

    // The store that owns a document, so a record's setter saves the right file.
    static VideoProfileUserConfig* storeOf(const tinyxml2::XMLDocument* document);

    QString fileName() const { return m_fileName; }
    bool isLoaded() const { return m_loaded; }
    virtual bool save();

    // Collects the saves of many record changes (the customise dialog flips
    // every entry) into one write when the outermost batch ends.
    class SaveBatch
    {
    public:
        explicit SaveBatch(VideoProfileUserConfig* store);
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        VideoProfileUserConfig* m_store;
    };

    CategoryList categoryList(const QString& group, bool includeAll) const;
    CategoryList userCategories() const;
    CategoryList dvdCategories() const;
    CategoryList formatCategories() const;
    CategoryList deviceCategories() const;

    tinyxml2::XMLElement* findCategory(const QString& group, const QString& title) const;
    tinyxml2::XMLElement* findCategoryAnywhere(const QString& title) const;
    CategoryInfo categoryInfo(const QString& title) const;
    QList<VideoProfileFormatUserConfig> profilesOfCategory(const QString& title, bool includeSkipped) const;
    // Takes the key or the shown caption.
    bool isCategoryHidden(const QString& title) const;

    void addRecent(const QString& id);
    // Invalid (and without an entry) when the file lists no usable profile.
    VideoProfileFormatUserConfig initialProfile() const;
    VideoProfileFormatUserConfig defaultProfile() const;

    // The profile with this catalogue id, carrying the user's overrides: its
    // entry in the disc, format or device groups, else in the user's own
    // categories. A catalogue id the file does not list gets a detached entry
    // with the catalogue's values, so every catalogue profile can be used.
    VideoProfileFormatUserConfig profileForId(const QString& id);

    // The output profile chosen by the user for this run; until one is chosen,
    // the initial profile becomes current. The record itself is kept, not its
    // id: the same id has an entry, with overrides of its own, in several categories.
    VideoProfileFormatUserConfig currentProfile();
    void setCurrentProfile(const VideoProfileFormatUserConfig& profile);
    // The profile's id is one that the "Apple" category lists (hidden ones are not listed).
    bool isAppleProfile(const VideoProfileFormatUserConfig& profile) const;
    // The settings' output-to-iTunes switch, where it applies to the current profile.
    bool effectiveOutputToItunes() const;

    static constexpr int MaxRecentProfiles = 10;
    // A larger file is set aside unread, like one that does not parse.
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

signals:
    void currentProfileChanged(QString name);
    void currentProfileChanged(VideoProfileFormatUserConfig profile);

private:
    bool loadFile(const QString& fileName);
    bool keepUnreadableFile();
    static bool seedFrom(const QString& defaultFileName, const QString& fileName);
    tinyxml2::XMLElement* group(const QString& name) const;
    tinyxml2::XMLElement* detach(tinyxml2::XMLElement* entry);

    QString m_fileName;
    bool m_loaded = false;
    int m_batchDepth = 0;
    bool m_savePending = false;
    QByteArray m_savedText;     // the file's content as last read or written
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    // Entries taken out of the tree live on here, so no record is left
    // pointing at freed memory.
    tinyxml2::XMLElement* m_detached = nullptr;
    std::unique_ptr<VideoProfileFormatUserConfig> m_currentProfile;
};
