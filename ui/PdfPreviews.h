#pragma once

// The previews of the PDFs the program makes: the last PDF of each kind
// (seat-number sheet, lottery slips, seating chart), each in a preview window
// of its own, remembered between runs.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "latex/Document.h"

class QWidget;

namespace kumoza {

class PdfPreview;

class PdfPreviews : public QObject {
  Q_OBJECT

 public:
  // The kinds of PDF a preview can be asked for: both charts are "座席表".
  enum class Kind { SeatNumberSheet, LotterySlips, SeatingChart };
  static constexpr int KindCount = 3;
  static Kind KindOf(DocumentKind document);

  // Preview windows belong to `owner`; messages go to `tell`.
  PdfPreviews(QWidget* owner, std::function<void(const QString&)> tell);

  // Notes what the documents about to be typeset are, so that their PDFs,
  // when ready, are known by kind.
  void Expect(const std::vector<WrittenDocument>& documents);
  // A PDF is ready: it becomes the last of its kind and its preview shows it.
  void PdfReady(const QString& pdfPath);
  // Opens the preview of the last PDF of a kind, or says there is none yet.
  void ShowLast(Kind kind);

  QString LastPdf(Kind kind) const { return lastPdfs[static_cast<int>(kind)]; }
  // The preview window of a kind, null before it first opened.
  QWidget* PreviewWindow(Kind kind) const;

 private:
  QString Show(Kind kind, const QString& pdfPath);

  QWidget* owner;
  std::function<void(const QString&)> tell;
  std::array<QString, KindCount> lastPdfs;
  std::array<PdfPreview*, KindCount> previews{};
  // PDFs on their way, by the path without its extension.
  std::vector<std::pair<QString, Kind>> expected;
};

}  // namespace kumoza
