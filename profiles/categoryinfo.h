#pragma once

#include <QList>
#include <QString>

// A category of the user profile file as the menus list it. `title` is the
// untranslated key that lookups take; `caption` is what the user sees.
struct CategoryInfo
{
    QString title;
    QString caption;
    QString icon;

    bool operator==(const CategoryInfo& other) const = default;
};

using CategoryList = QList<CategoryInfo>;
