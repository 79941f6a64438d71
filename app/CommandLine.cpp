#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTranslator>
#include <cstdio>

#include "app/Application.h"
#include "app/Console.h"
#include "core/Version.h"
#include "ui/Text.h"
#include "ui/preview/PdfWindow.h"

namespace kumoza {
namespace {

struct Options {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, Text(u8"この使い方を表示して終了します。")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             Text(u8"バージョンを表示して終了します。")};
  QCommandLineOption check{QStringLiteral("check"),
                           Text(u8"PDF のプレビューの部品が読み込めるか確かめて終了します。")};
};

void Describe(QCommandLineParser& parser, const Options& options) {
  parser.setApplicationDescription(QStringLiteral(
      "クモザ — 教室の席替えの道具。\n"
      "引数なしで起動すると、ウィンドウが開きます。"));
  parser.addOption(options.help);
  parser.addOption(options.version);
  parser.addOption(options.check);
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("kumoza"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));
  if (argc < 2) return std::nullopt;
  // A plain application object: it needs no display.
  int coreArgc = argc;
  QCoreApplication core(coreArgc, argv);
  QTranslator translator;  // Qt's own words of the help text ("使い方:", "オプション:")
  if (LoadQtTranslation(translator)) QCoreApplication::installTranslator(&translator);
  QCommandLineParser parser;
  Options options;
  Describe(parser, options);
  // Unknown arguments may be the window system's own: they are judged later.
  parser.parse(QCoreApplication::arguments());
  if (parser.isSet(options.help)) {
    WriteToConsole(stdout, parser.helpText());
    return 0;
  }
  if (parser.isSet(options.version)) {
    WriteToConsole(stdout, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                         QCoreApplication::applicationVersion()));
    return 0;
  }
  if (parser.isSet(options.check)) {
    // The same search the first preview makes: a program started from
    // anywhere but beside its module says so here, not at its first PDF.
    QString error;
    if (!LoadPdfWindowModule(error)) {
      WriteToConsole(stderr, error + QStringLiteral("\n"));
      return 1;
    }
    WriteToConsole(stdout, Text(u8"PDF のプレビューの部品を読み込めました。\n"));
    return 0;
  }
  return std::nullopt;
}

std::optional<int> RefuseUnknownArguments() {
  QCommandLineParser parser;
  Options options;
  Describe(parser, options);
  QString problem;
  if (!parser.parse(QCoreApplication::arguments())) {
    problem = parser.errorText();  // Qt's words, in Japanese once its translation is loaded
  } else if (!parser.positionalArguments().isEmpty()) {
    problem = Text(u8"余分な引数です: %1").arg(parser.positionalArguments().constFirst());
  } else {
    return std::nullopt;
  }
  WriteToConsole(stderr, Text(u8"kumoza: %1\n使い方は kumoza --help で表示します。\n").arg(problem));
  return 2;
}

}  // namespace kumoza
