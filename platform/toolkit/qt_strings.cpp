#include "platform/toolkit/qt_strings.h"

#include <QByteArrayView>
#include <QStringDecoder>

namespace platform::toolkit {

QString toQString(const std::string& utf8) {
  // QString::fromUtf8 drops a byte order mark at the start; a text keeps it.
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string toUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform::toolkit
