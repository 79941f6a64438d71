/*
 * Writes text to a stdio stream as UTF-8.
 */
#include "app/Console.h"

namespace kumoza {

void WriteToConsole(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  // Pushes out buffered text before returning.
  std::fflush(stream);
}

}  // namespace kumoza
