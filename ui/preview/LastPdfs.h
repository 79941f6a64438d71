#pragma once

// The previews of the PDFs the program makes: the last PDF of each kind
// (seat-number sheet, lottery slips, seating chart), each in a preview window
// of its own, remembered between runs.

#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "output/Document.h"
#include "pdf/PdfMaker.h"

class QFileInfo;
class QWidget;

namespace kumoza {

class PdfWindow;

// Where the preview window opened as number `index` (0 for the first) goes:
// the rectangle of its frame (title bar and border included; `frame` is the
// frame around the contents) inside `available`. The windows of a cascade of
// `windows` are each `step` pixels right of and below the one before, the
// cascade as a whole centred in `available`; a window larger than the room
// left for it is made smaller, so that every window of the cascade stays
// whole inside `available`.
QRect CascadedFrame(const QRect& available, const QMargins& frame, const QSize& contents, int index, int windows,
                    int step);

class LastPdfs : public QObject {
  Q_OBJECT

 public:
  // The kinds of PDF a preview can be asked for: both charts are "座席表".
  enum class Kind { SeatNumberSheet, LotterySlips, SeatingChart };
  static constexpr int KindCount = 3;
  static Kind KindOf(DocumentKind document);

  // Preview windows belong to `owner`; messages go to `tell`.
  LastPdfs(QWidget* owner, std::function<void(const QString&)> tell);

  // Notes the documents a save has just written: each becomes the document
  // of its kind whose PDF the File menu shows, and its PDF, when one is made,
  // is known by kind.
  void Expect(const std::vector<WrittenDocument>& documents);
  // A PDF is ready, typeset from document bytes with the fingerprint
  // `texFingerprint` (Typesetter::Fingerprint): it becomes the last of its
  // kind and its preview shows it.
  // `drawn`: the program drew it from the document's content.
  void PdfReady(const QString& pdfPath, const QByteArray& texFingerprint, bool drawn = false);
  // Opens the preview of the PDF of the last document of a kind. When that
  // document has no PDF, or the PDF beside it was made before the document
  // was last written, says so instead.
  void ShowLast(Kind kind);

  QString LastPdf(Kind kind) const { return made[static_cast<int>(kind)].pdfPath; }
  // The preview window of a kind, null before it first opened.
  QWidget* PreviewWindow(Kind kind) const;

 private:
  // A PDF this program made: from which bytes, and when it was written.
  struct MadePdf {
    QString pdfPath;
    QByteArray texFingerprint;
    qint64 pdfTime = 0;  // milliseconds since the epoch
    // What a drawn PDF was drawn from, kept between runs; empty for one
    // pLaTeX set.
    std::optional<TypesetDocument> drawing;
  };
  // A document whose PDF is on its way.
  struct Expected {
    QString stem;  // its path without the extension
    Kind kind;
    TypesetDocument document;
  };

  QString Show(Kind kind, const QString& pdfPath);
  // The PDF `pdf` is there as this program wrote it for `record`: no one
  // replaced it since.
  static bool Untouched(const MadePdf& record, const QFileInfo& pdf);
  // Why the PDF beside `document` is not its own, empty when it is.
  QString NotCurrent(Kind kind, const QString& document) const;

  QWidget* owner;
  std::function<void(const QString&)> tell;
  std::array<MadePdf, KindCount> made;
  // The last document written of each kind, whether a PDF was made or not.
  std::array<QString, KindCount> lastDocuments;
  std::array<PdfWindow*, KindCount> previews{};
  int previewsOpened = 0;
  std::vector<Expected> expected;
};

}  // namespace kumoza
