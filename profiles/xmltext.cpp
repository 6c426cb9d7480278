/*
 * Reads attributes and child element text from a tinyxml2 element as UTF-8 decoded QStrings, so a
 * null element, a missing child or a missing attribute gives an empty string.
 */
#include "profiles/xmltext.h"

#include <tinyxml2.h>

namespace XmlText {

QString attribute(const tinyxml2::XMLElement* element, const char* name)
{
    if (!element)
        return {};
    return QString::fromUtf8(element->Attribute(name));
}

QString childText(const tinyxml2::XMLElement* element, const char* name)
{
    const tinyxml2::XMLElement* child = element ? element->FirstChildElement(name) : nullptr;
    if (!child)
        return {};
    return QString::fromUtf8(child->GetText());
}

QStringList childList(const tinyxml2::XMLElement* element, const char* name)
{
    // Empty text gives an empty list, and "a,,b" gives two items.
    return childText(element, name).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace XmlText
