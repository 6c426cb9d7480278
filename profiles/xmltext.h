#pragma once

#include <QString>
#include <QStringList>

namespace tinyxml2 {
class XMLElement;
}

// Reading the catalogue and the user profile file: a missing element or
// attribute reads as empty text, never as an error.
namespace XmlText {

QString attribute(const tinyxml2::XMLElement* element, const char* name);
QString childText(const tinyxml2::XMLElement* element, const char* name);
// A comma list with the empty items dropped; items keep their exact text.
QStringList childList(const tinyxml2::XMLElement* element, const char* name);

} // namespace XmlText
