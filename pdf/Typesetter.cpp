#include "pdf/Typesetter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "core/system/ProcessTree.h"
#include "core/text/Sjis.h"
#include "pdf/Messages.h"
#include "pdf/ToUnicode.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kumoza {
namespace {

// The copy in the private folder always has this name, so that the name the
// teacher chose for the document never reaches a command line.
const QString CopyName = QStringLiteral("document");

QString BareName(const QString& path) { return QFileInfo(path).fileName(); }

QString PdfPathOf(const QString& texPath) {
  QFileInfo tex(texPath);
  return tex.dir().filePath(tex.completeBaseName() + QStringLiteral(".pdf"));
}

// pLaTeX's first error line (beginning with "!") and the line of the
// document where it stopped ("l.NN …"), from its log (CP932).
struct PlatexError {
  QString line;
  int documentLine = 0;
};
PlatexError FirstError(const QString& logPath) {
  QFile file(logPath);
  PlatexError error;
  if (!file.open(QIODevice::ReadOnly)) return error;
  const QByteArray log = file.readAll();
  const QStringList lines = QString::fromStdString(DecodeCp932(log.toStdString())).split(QLatin1Char('\n'));
  static const QRegularExpression stopLine(QStringLiteral("^l\\.(\\d+)"));
  for (const QString& line : lines) {
    if (error.line.isEmpty()) {
      if (line.startsWith(QLatin1Char('!'))) error.line = line.trimmed();
      continue;
    }
    if (auto match = stopLine.match(line); match.hasMatch()) {
      error.documentLine = match.captured(1).toInt();
      break;
    }
  }
  return error;
}

// The environment of every program the typesetter starts: reading and
// writing stay inside the private folder (and TeX's own trees).
QProcessEnvironment ProgramEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("openin_any"), QStringLiteral("p"));
  environment.insert(QStringLiteral("openout_any"), QStringLiteral("p"));
  environment.insert(QStringLiteral("shell_escape"), QStringLiteral("f"));
  environment.remove(QStringLiteral("TEXMFOUTPUT"));
  return environment;
}

QByteArray ReadWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  return file.error() == QFile::NoError ? bytes : QByteArray();
}

// The CMaps dvipdfmx maps the documents' Japanese text through, from TeX's
// own tree; read once, the first time they are found.
const DocumentCMaps& TexCMaps(const QString& folder) {
  static DocumentCMaps maps;
  if (!maps.fromJis.empty() && !maps.fromUnicode.empty()) return maps;
  const QString kpsewhich = QStandardPaths::findExecutable(QStringLiteral("kpsewhich"));
  if (kpsewhich.isEmpty()) return maps;
  QProcess finder;
  finder.setProgram(kpsewhich);
  finder.setArguments({QStringLiteral("-format=cmap"), QStringLiteral("H"), QStringLiteral("UniJIS-UTF16-H")});
  finder.setWorkingDirectory(folder);
  finder.setProcessEnvironment(ProgramEnvironment());
  finder.setStandardInputFile(QProcess::nullDevice());
  finder.setStandardErrorFile(QProcess::nullDevice());
  finder.start();
  if (!finder.waitForFinished(10000)) {
    finder.kill();
    finder.waitForFinished(1000);
    return maps;
  }
  const QStringList paths = QString::fromLocal8Bit(finder.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  if (finder.exitCode() != 0 || paths.size() != 2) return maps;
  maps.fromJis = ReadCidCMap(ReadWhole(paths[0].trimmed()));
  maps.fromUnicode = ReadCidCMap(ReadWhole(paths[1].trimmed()));
  return maps;
}

bool HasNoPages(const QString& logPath) {
  QFile file(logPath);
  return file.open(QIODevice::ReadOnly) && file.readAll().contains("No pages of output.");
}

}  // namespace

Typesetter::Typesetter(QObject* parent) : PdfMaker(parent), limitTimer(new QTimer(this)) {
  limitTimer->setSingleShot(true);
  connect(limitTimer, &QTimer::timeout, this, &Typesetter::TimedOut);
}

Typesetter::~Typesetter() {
  waiting.clear();
  StopProcess();
}

bool Typesetter::Available() {
  return !QStandardPaths::findExecutable(QStringLiteral("platex")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("dvipdfmx")).isEmpty();
}

QString Typesetter::NotFoundText() { return messages::PlatexNotFound(); }

void Typesetter::Typeset(const QList<TypesetDocument>& documents) {
  waiting += documents;
  if (!documents.isEmpty()) lastDocumentDone = false;
  if (!running) StartNext();
}

bool Typesetter::IsRunning() const { return running && !lastDocumentDone; }

void Typesetter::Cancel() {
  if (!running) return;
  waiting.clear();
  StopProcess();
  running = false;
  emit Finished();
}

void Typesetter::StartNext() {
  if (waiting.isEmpty()) {
    running = false;
    emit Finished();
    return;
  }
  running = true;
  lastDocumentDone = false;
  current = waiting.takeFirst();
  emit DocumentStarted(current.texPath);
  if (!running) return;  // cancelled by a receiver of the signal

  if (!Available()) return Fail(NotFoundText());
  folder = std::make_unique<QTemporaryDir>();
  if (!folder->isValid()) {
    return Fail(messages::NoTemporaryFolderForPdf(BareName(current.texPath)));
  }
  // The bytes typeset are the ones fingerprinted, whatever happens to the
  // document meanwhile.
  QFile source(current.texPath);
  QByteArray bytes;
  bool copied = false;
  if (source.open(QIODevice::ReadOnly)) {
    bytes = source.readAll();
    QFile copy(folder->filePath(CopyName + QStringLiteral(".tex")));
    copied = source.error() == QFile::NoError && copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() &&
             copy.flush();
  }
  currentFingerprint = Fingerprint(bytes);
  if (!copied) {
    return Fail(messages::DocumentUnreadableForPdf(BareName(current.texPath)));
  }
  limitTimer->start(timeLimit);
  StartStep(Step::Platex);
}

QStringList Typesetter::FontMapOptions() {
  return {QStringLiteral("-f"), QStringLiteral("ptex-haranoaji.map"), QStringLiteral("-f"),
          QStringLiteral("otf-haranoaji.map")};
}

void Typesetter::StartStep(Step next) {
  step = next;
  QStringList arguments;
  QString program;
  if (step == Step::Platex) {
    program = QStandardPaths::findExecutable(QStringLiteral("platex"));
    arguments = {QStringLiteral("-kanji=sjis"), QStringLiteral("-no-shell-escape"),
                 QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                 CopyName + QStringLiteral(".tex")};
  } else {
    program = QStandardPaths::findExecutable(QStringLiteral("dvipdfmx"));
    arguments << FontMapOptions();
    // No object streams: the fonts' dictionaries stay readable, so that their
    // ToUnicode maps can be added.
    arguments << QStringLiteral("-C") << QStringLiteral("0x40");
    for (const std::string& option : GeometryOf(current.kind).paper.DvipdfmxOptions()) {
      arguments << QString::fromStdString(option);
    }
    arguments << QStringLiteral("-o") << CopyName + QStringLiteral(".pdf") << CopyName + QStringLiteral(".dvi");
  }
  if (program.isEmpty()) return Fail(NotFoundText());

  process = new QProcess(this);
  process->setProgram(program);
  process->setArguments(arguments);
  process->setWorkingDirectory(folder->path());
  process->setProcessEnvironment(ProgramEnvironment());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  connect(process, &QProcess::finished, this,
          [this](int exitCode, QProcess::ExitStatus status) { StepFinished(exitCode, status == QProcess::CrashExit); });
  connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) Fail(NotFoundText());
  });
  // The program and whatever it starts (font generation by mktexpk, for
  // example) are one tree, which stopping ends whole.
#ifdef Q_OS_WIN
  // Started suspended, put in the tree's Job Object, then let run: nothing it
  // starts escapes the job.
  Q_PROCESS_INFORMATION* started = nullptr;
  process->setCreateProcessArgumentsModifier([&started](QProcess::CreateProcessArguments* arguments) {
    arguments->flags |= CREATE_SUSPENDED;
    started = arguments->processInformation;
  });
  process->start();
  if (process && process->processId() > 0 && started) {
    tree.TakeIn(process->processId());
    ::ResumeThread(started->hThread);
  }
#else
  // Its own process group.
  process->setChildProcessModifier([] { ProcessTree::PrepareChild(); });
  process->start();
  tree.TakeIn(process ? process->processId() : 0);
#endif
}

void Typesetter::StepFinished(int exitCode, bool crashed) {
  QProcess* finished = process;
  process = nullptr;
  finished->deleteLater();
  const QString name = BareName(current.texPath);
  if (step == Step::Platex) {
    const QString log = folder->filePath(CopyName + QStringLiteral(".log"));
    if (!crashed && exitCode == 0 && QFileInfo::exists(folder->filePath(CopyName + QStringLiteral(".dvi")))) {
      return StartStep(Step::Dvipdfmx);
    }
    if (!crashed && exitCode == 0 && HasNoPages(log)) return Fail(messages::DocumentHasNoPages(name));
    const PlatexError error = FirstError(log);
    return Fail(messages::PlatexStopped(name, error.line, error.documentLine));
  }
  if (crashed || exitCode != 0 || !QFileInfo::exists(folder->filePath(CopyName + QStringLiteral(".pdf")))) {
    return Fail(messages::DvipdfmxFailed(name));
  }
  WritePdf();
}

void Typesetter::WritePdf() {
  limitTimer->stop();
  const QString pdfPath = PdfPathOf(current.texPath);
  QByteArray made = ReadWhole(folder->filePath(CopyName + QStringLiteral(".pdf")));
  // Each Japanese glyph tells which character it stands for; without the
  // maps (TeX's CMaps not found) the PDF is kept as dvipdfmx made it.
  const QByteArray typeset = ReadWhole(folder->filePath(CopyName + QStringLiteral(".tex")));
  if (QByteArray mapped = WithToUnicode(made, ToUnicodeCMap(typeset, TexCMaps(folder->path()))); !mapped.isEmpty()) {
    made = std::move(mapped);
  }
  // QSaveFile writes beside the target and renames it over the target only
  // once everything is written; a folder of that name is never replaced.
  QSaveFile pdf(pdfPath);
  const bool written = !made.isEmpty() && !QFileInfo(pdfPath).isDir() && pdf.open(QIODevice::WriteOnly) &&
                       pdf.write(made) == made.size() && pdf.commit();
  if (!written) {
    return Fail(messages::PdfNotWritten(QDir::toNativeSeparators(pdfPath)));
  }
  EndDocument();
  emit PdfReady(pdfPath, currentFingerprint);
}

void Typesetter::TimedOut() {
  StopProcess();
  Fail(messages::TypesettingTimedOut(BareName(current.texPath), timeLimit.count() / 1000));
}

void Typesetter::Fail(const QString& message) {
  StopProcess();
  const QString texPath = current.texPath;
  EndDocument();
  emit DocumentFailed(texPath, message);
}

void Typesetter::EndDocument() {
  limitTimer->stop();
  folder.reset();
  // Told before the document's signal goes out: its receivers (the preview,
  // a quit) see that nothing is being made any more.
  lastDocumentDone = waiting.isEmpty();
  // The next document starts from the event loop, after the receivers of
  // this document's signal have run.
  QTimer::singleShot(0, this, [this] {
    if (running && !process && !folder) StartNext();
  });
}

void Typesetter::StopProcess() {
  limitTimer->stop();
  if (process) {
    QProcess* stopping = process;
    process = nullptr;
    stopping->disconnect(this);
    if (stopping->processId() > 0) tree.End();
    stopping->kill();
    stopping->waitForFinished(5000);  // reaps it: a killed process ends at once
    stopping->deleteLater();
  }
  folder.reset();
}

}  // namespace kumoza
