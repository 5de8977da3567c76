#ifndef PLATFORM_TOOLKIT_QT_STRINGS_H_
#define PLATFORM_TOOLKIT_QT_STRINGS_H_

#include <QString>
#include <string>

// UTF-8 bytes to and from Qt's strings; every text of the toolkit API is UTF-8.
namespace platform::toolkit {

QString toQString(const std::string& utf8);
std::string toUtf8(const QString& text);

}  // namespace platform::toolkit

#endif  // PLATFORM_TOOLKIT_QT_STRINGS_H_
