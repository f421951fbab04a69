/*
 * Looks up the Qt-free libraries' texts in Qt's translations under one shared context, as QString
 * or UTF-8 std::string.
 */
#include "controls/UiText.h"

#include <QCoreApplication>

namespace olk::controls {

QString messageText(const char* english) {
    return QCoreApplication::translate(kMessagesContext, english);
}

QString messageText(const std::string& english) {
    return messageText(english.c_str());
}

std::string translatedMessage(const char* english) {
    return messageText(english).toStdString();
}

} // namespace olk::controls
