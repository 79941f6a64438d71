#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <chrono>
#include <memory>

#include "core/system/ProcessTree.h"
#include "pdf/PdfMaker.h"

class QProcess;
class QTemporaryDir;
class QTimer;

namespace kumoza {

// Makes PDFs with pLaTeX and then dvipdfmx, each started without a shell on
// a copy of the document in a private temporary folder, with shell escape off
// and file access kept inside that folder, within a time limit per document.
// The paper is the document's (GeometryOf(kind).paper). The Japanese faces
// are embedded, each with a ToUnicode map of the document's characters, so
// that the PDF's text copies and searches as typed.
class Typesetter : public PdfMaker {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds DefaultTimeLimit{60000};

  explicit Typesetter(QObject* parent = nullptr);
  ~Typesetter() override;  // cancels what is running

  // Whether pLaTeX and dvipdfmx are found on the PATH of this process.
  static bool Available();
  // The options that make dvipdfmx embed the Japanese faces: the HaranoAji
  // fonts that pLaTeX's Japanese package ships, for this run only (the
  // machine's own map, which leaves them out, is not touched); the second map
  // covers the characters written as \UTF. Without the maps dvipdfmx warns
  // and keeps its own.
  static QStringList FontMapOptions();
  // "pLaTeX が見つからないため…", naming the Debian package that brings it.
  static QString NotFoundText();

  void Typeset(const QList<TypesetDocument>& documents) override;
  bool IsRunning() const override;
  // Also ends the running programs, with every program they started.
  void Cancel() override;

  // The time a document may take from the start of pLaTeX to its PDF.
  void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit = limit; }

 private:
  enum class Step { Platex, Dvipdfmx };

  void StartNext();
  void StartStep(Step step);
  void StepFinished(int exitCode, bool crashed);
  void TimedOut();
  void WritePdf();
  void Fail(const QString& message);
  void EndDocument();
  void StopProcess();

  QList<TypesetDocument> waiting;
  std::chrono::milliseconds timeLimit = DefaultTimeLimit;
  // The document at hand.
  bool running = false;
  // The last document of the run is done: no PDF is being made any more,
  // though the run's end is told on the next turn of the event loop.
  bool lastDocumentDone = false;
  TypesetDocument current{};
  QByteArray currentFingerprint;
  Step step = Step::Platex;
  std::unique_ptr<QTemporaryDir> folder;
  QProcess* process = nullptr;
  // The running program with everything it started.
  ProcessTree tree;
  QTimer* limitTimer = nullptr;
};

}  // namespace kumoza
