/*
 * Keeps the last PDF of each kind and shows it in a preview window made on first use. Expect must
 * be told of the documents before their PDFs arrive, since PdfReady finds the kind by matching
 * paths without their extension. The last paths are stored in the settings, so ShowLast also works
 * after a restart. Failures come back from Show as text and go to the tell callback.
 */
#include "ui/PdfPreviews.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QWidget>

#include "ui/PdfPreview.h"

namespace kumoza {

namespace {

struct KindText {
  const char* settingsKey;
  const char16_t* name;     // as the teacher calls it
  const char16_t* madeBy;   // what makes it
};

// Indexed by the value of Kind, so the rows must keep the order of that enum.
constexpr KindText Kinds[PdfPreviews::KindCount] = {
    {"pdf/lastSeatNumberSheet", u"座席番号表", u"「座席番号保存」で座席番号を保存する"},
    {"pdf/lastLotterySlips", u"くじ", u"「座席番号保存」で座席番号を保存する"},
    {"pdf/lastSeatingChart", u"座席表", u"メニューの「座席表出力」で座席表を保存する"},
};

// A document and its PDF share the folder and the name before the extension.
QString Stem(const QString& path) {
  const QFileInfo file(path);
  // Cuts just the last extension: /a/class.1.tex and /a/class.1.pdf both give /a/class.1.
  return QDir::cleanPath(file.absoluteDir().filePath(file.completeBaseName()));
}

}  // namespace

PdfPreviews::Kind PdfPreviews::KindOf(DocumentKind document) {
  switch (document) {
    case DocumentKind::SeatNumberSheet:
      return Kind::SeatNumberSheet;
    case DocumentKind::LotterySlips:
      return Kind::LotterySlips;
    default:
      return Kind::SeatingChart;
  }
}

PdfPreviews::PdfPreviews(QWidget* owner, std::function<void(const QString&)> tell)
    : QObject(owner), owner(owner), tell(std::move(tell)) {
  QSettings settings;
  // A key not yet stored reads as an empty string, which ShowLast takes as no PDF yet.
  for (int kind = 0; kind < KindCount; ++kind) lastPdfs[kind] = settings.value(Kinds[kind].settingsKey).toString();
}

void PdfPreviews::Expect(const std::vector<WrittenDocument>& documents) {
  for (const WrittenDocument& document : documents) {
    const QString stem = Stem(QString::fromStdString(document.path));
    // A document saved again replaces its waiting entry, so a path is listed once, with its latest
    // kind.
    std::erase_if(expected, [&](const auto& entry) { return entry.first == stem; });
    expected.emplace_back(stem, KindOf(document.kind));
  }
}

void PdfPreviews::PdfReady(const QString& pdfPath) {
  const QString stem = Stem(pdfPath);
  const auto found = std::find_if(expected.begin(), expected.end(), [&](const auto& entry) { return entry.first == stem; });
  // A PDF that was not announced, or whose entry was already used, is ignored.
  if (found == expected.end()) return;
  // Copied first, because erasing the entry invalidates the iterator.
  const Kind kind = found->second;
  expected.erase(found);
  const QString path = QFileInfo(pdfPath).absoluteFilePath();
  // Recorded before showing, so the PDF is remembered even if the preview fails.
  lastPdfs[static_cast<int>(kind)] = path;
  QSettings().setValue(Kinds[static_cast<int>(kind)].settingsKey, path);
  const QString failure = Show(kind, path);
  if (!failure.isEmpty()) tell(failure);
}

void PdfPreviews::ShowLast(Kind kind) {
  const KindText& text = Kinds[static_cast<int>(kind)];
  const QString path = LastPdf(kind);
  if (path.isEmpty()) {
    tell(QStringLiteral("まだ%1の PDF がありません。%2と、.tex ファイルと同じフォルダーに PDF が作られ、"
                        "ここで見られるようになります（「PDF も作る」にチェックがあるとき）。")
             .arg(QString::fromUtf16(text.name), QString::fromUtf16(text.madeBy)));
    return;
  }
  const QString failure = Show(kind, path);
  if (!failure.isEmpty()) tell(failure);
}

QWidget* PdfPreviews::PreviewWindow(Kind kind) const {
  PdfPreview* preview = previews[static_cast<int>(kind)];
  return preview ? preview->Window() : nullptr;
}

QString PdfPreviews::Show(Kind kind, const QString& pdfPath) {
  // A reference to the array slot, so the new preview is kept for later calls. If the plugin fails
  // to load, the slot stays null and the next call tries again.
  PdfPreview*& preview = previews[static_cast<int>(kind)];
  if (!preview) {
    QString error;
    PdfPreviewPlugin* plugin = LoadPdfPreviewPlugin(error);
    if (!plugin) return error;
    preview = plugin->CreatePreview(owner, tell);
  }
  return preview->ShowPdf(pdfPath);
}

}  // namespace kumoza
