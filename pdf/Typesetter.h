#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "core/system/ProcessTree.h"
#include "output/Document.h"

class QProcess;
class QTemporaryDir;
class QTimer;

namespace kumoza {

// One written document to typeset: its .tex file and what it is, which fixes
// the paper of its PDF.
struct TypesetDocument {
  QString texPath;
  DocumentKind kind;
};

// Turns written .tex files into PDFs beside them, one after another, in the
// background: pLaTeX and then dvipdfmx, each started without a shell on a
// copy of the document in a private temporary folder, with shell escape off
// and file access kept inside that folder, within a time limit per document.
// The PDF ("Zaseki.tex" gives "Zaseki.pdf") replaces an older one only whole;
// a document that fails keeps the older PDF, and the .tex files are never
// touched.
class Typesetter : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds DefaultTimeLimit{60000};

  explicit Typesetter(QObject* parent = nullptr);
  ~Typesetter() override;  // cancels what is running

  // Whether pLaTeX and dvipdfmx are found on the PATH of this process.
  static bool Available();
  // "pLaTeX が見つかりません…", naming the Debian package that brings it.
  static QString NotFoundText();
  // What tells one content of a document from another: the SHA-256 of its
  // bytes, in hexadecimal. A PDF made from a document carries the
  // fingerprint of the bytes it was typeset from.
  static QByteArray Fingerprint(const QByteArray& document);

  // Typesets `documents` in order, after any that are still waiting. Returns
  // at once; the signals tell what happens.
  void Typeset(const QList<TypesetDocument>& documents);
  bool IsRunning() const;
  // Stops at once: the running programs are ended (with every program they
  // started), nothing more is typeset and no PDF is written for the document
  // at hand or the ones waiting. Finished() follows.
  void Cancel();

  // The time a document may take from the start of pLaTeX to its PDF.
  void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit = limit; }

 signals:
  void DocumentStarted(QString texPath);
  // `texFingerprint` is the Fingerprint() of the document's bytes the PDF
  // was typeset from.
  void PdfReady(QString pdfPath, QByteArray texFingerprint);
  // `message` is a whole Japanese message for the user, naming the document.
  void DocumentFailed(QString texPath, QString message);
  // The run has ended: every document done, or cancelled.
  void Finished();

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
