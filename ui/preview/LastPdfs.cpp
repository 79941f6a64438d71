#include "ui/preview/LastPdfs.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "pdf/Typesetter.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/preview/PdfWindow.h"

namespace kumoza {

namespace {

struct KindText {
  const char* settingsKey;  // the PDF; with "Fingerprint", "Time" and "Document" appended, the rest
  std::u8string_view name;    // as the teacher calls it
  std::u8string_view madeBy;  // what makes it
};

constexpr KindText Kinds[LastPdfs::KindCount] = {
    {"pdf/lastSeatNumberSheet", u8"座席番号表", u8"「座席番号保存」で座席番号を保存する"},
    {"pdf/lastLotterySlips", u8"くじ", u8"「座席番号保存」で座席番号を保存する"},
    {"pdf/lastSeatingChart", u8"座席表", u8"メニューの「座席表出力」で座席表を保存する"},
};

QString Key(LastPdfs::Kind kind, const char* part = "") {
  return QString::fromLatin1(Kinds[static_cast<int>(kind)].settingsKey) + QString::fromLatin1(part);
}

QString FullPath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// A document and its PDF share the folder and the name before the extension.
QString Stem(const QString& path) {
  const QFileInfo file(path);
  return QDir::cleanPath(file.absoluteDir().filePath(file.completeBaseName()));
}

QString PdfBeside(const QString& document) { return Stem(document) + QStringLiteral(".pdf"); }

qint64 ModifiedAt(const QFileInfo& file) { return file.lastModified().toMSecsSinceEpoch(); }

QByteArray FingerprintOfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  const QByteArray bytes = file.readAll();
  return file.error() == QFile::NoError ? Typesetter::Fingerprint(bytes) : QByteArray();
}

// The frame around a window's contents as the desktop draws it, judged from
// a window already shown; before any, a title bar of the style's height.
QMargins FrameOf(const QWidget* shown) {
  if (shown && shown->isVisible()) {
    const QRect frame = shown->frameGeometry(), contents = shown->geometry();
    const QMargins margins(contents.left() - frame.left(), contents.top() - frame.top(), frame.right() - contents.right(),
                           frame.bottom() - contents.bottom());
    if (margins.top() > 0) return margins;
  }
  return QMargins(0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

// What a drawn PDF was drawn from, kept between runs so that its preview can
// draw the pages again where no PDF reader is built in: the document's kind
// and content, as base64 text (the settings of Windows live in the registry).
constexpr quint32 DrawingFormat = 1;
// Far above what a 12 × 12 classroom gives; a damaged entry is dropped.
constexpr quint32 MostPages = 16, MostDesks = 1024, MostSlips = 1024;

QByteArray StoredDrawing(const TypesetDocument& drawing) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  const auto text = [&out](const std::string& cp932) { out << QByteArray::fromStdString(cp932); };
  const DocumentContent& content = drawing.content;
  out << DrawingFormat << qint32(static_cast<int>(drawing.kind));
  text(content.title);
  out << qint32(content.columns) << qint32(content.rows) << quint32(content.pages.size());
  for (const std::vector<DeskContent>& page : content.pages) {
    out << quint32(page.size());
    for (const DeskContent& desk : page) {
      for (const std::string* part : {&desk.text, &desk.surname, &desk.givenName, &desk.kanaSurname, &desk.kanaGivenName}) {
        text(*part);
      }
      out << desk.occupied;
    }
  }
  out << quint32(content.slipNumbers.size());
  for (const std::int32_t number : content.slipNumbers) out << qint32(number);
  return bytes.toBase64();
}

std::optional<TypesetDocument> DrawingFromStore(const QByteArray& stored, const QString& texPath) {
  if (stored.isEmpty()) return std::nullopt;
  const QByteArray bytes = QByteArray::fromBase64(stored);
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  const auto text = [&in](std::string& cp932) {
    QByteArray read;
    in >> read;
    cp932 = read.toStdString();
  };
  quint32 format = 0, pages = 0;
  qint32 kind = -1, columns = 0, rows = 0;
  in >> format >> kind;
  if (format != DrawingFormat || kind < 0 || kind > static_cast<int>(DocumentKind::SeatingChartRuby)) {
    return std::nullopt;
  }
  TypesetDocument drawing{texPath, static_cast<DocumentKind>(kind)};
  DocumentContent& content = drawing.content;
  text(content.title);
  in >> columns >> rows >> pages;
  if (in.status() != QDataStream::Ok || pages > MostPages) return std::nullopt;
  content.columns = columns;
  content.rows = rows;
  for (quint32 page = 0; page < pages; ++page) {
    quint32 desks = 0;
    in >> desks;
    if (in.status() != QDataStream::Ok || desks > MostDesks) return std::nullopt;
    std::vector<DeskContent>& shown = content.pages.emplace_back(desks);
    for (DeskContent& desk : shown) {
      for (std::string* part : {&desk.text, &desk.surname, &desk.givenName, &desk.kanaSurname, &desk.kanaGivenName}) {
        text(*part);
      }
      in >> desk.occupied;
    }
  }
  quint32 slips = 0;
  in >> slips;
  if (in.status() != QDataStream::Ok || slips > MostSlips) return std::nullopt;
  for (quint32 slip = 0; slip < slips; ++slip) {
    qint32 number = 0;
    in >> number;
    content.slipNumbers.push_back(number);
  }
  if (in.status() != QDataStream::Ok || !in.atEnd()) return std::nullopt;
  return drawing;
}

}  // namespace

QRect CascadedFrame(const QRect& available, const QMargins& frame, const QSize& contents, int index, int windows,
                    int step) {
  windows = std::max(windows, 1);
  const int room = step * (windows - 1);
  const QSize largest(std::max(available.width() - room, 1), std::max(available.height() - room, 1));
  const QSize size = contents.grownBy(frame).boundedTo(largest);
  const QPoint first = available.topLeft() + QPoint((available.width() - size.width() - room) / 2,
                                                    (available.height() - size.height() - room) / 2);
  const int place = std::clamp(index, 0, windows - 1);
  return QRect(first + QPoint(place * step, place * step), size);
}

LastPdfs::Kind LastPdfs::KindOf(DocumentKind document) {
  switch (document) {
    case DocumentKind::SeatNumberSheet:
      return Kind::SeatNumberSheet;
    case DocumentKind::LotterySlips:
      return Kind::LotterySlips;
    default:
      return Kind::SeatingChart;
  }
}

LastPdfs::LastPdfs(QWidget* owner, std::function<void(const QString&)> tell)
    : QObject(owner), owner(owner), tell(std::move(tell)) {
  QSettings settings;
  for (int index = 0; index < KindCount; ++index) {
    const Kind kind = static_cast<Kind>(index);
    made[index].pdfPath = settings.value(Key(kind)).toString();
    made[index].texFingerprint = settings.value(Key(kind, "Fingerprint")).toByteArray();
    made[index].pdfTime = settings.value(Key(kind, "Time")).toLongLong();
    lastDocuments[index] = settings.value(Key(kind, "Document")).toString();
    made[index].drawing = DrawingFromStore(settings.value(Key(kind, "Drawing")).toByteArray(),
                                           Stem(made[index].pdfPath) + QStringLiteral(".tex"));
  }
}

void LastPdfs::Expect(const std::vector<WrittenDocument>& documents) {
  QSettings settings;
  for (const WrittenDocument& document : documents) {
    const QString path = FullPath(QString::fromStdString(document.path));
    const Kind kind = KindOf(document.kind);
    const QString stem = Stem(path);
    std::erase_if(expected, [&](const Expected& entry) { return entry.stem == stem; });
    expected.push_back({stem, kind, {path, document.kind, document.content}});
    lastDocuments[static_cast<int>(kind)] = path;
    settings.setValue(Key(kind, "Document"), path);
    // What the preview shows is no longer the PDF of the last document; the
    // new one, when made, opens it again.
    if (QWidget* window = PreviewWindow(kind)) window->hide();
  }
}

void LastPdfs::PdfReady(const QString& pdfPath, const QByteArray& texFingerprint, bool drawn) {
  const QString stem = Stem(pdfPath);
  const auto found =
      std::find_if(expected.begin(), expected.end(), [&](const Expected& entry) { return entry.stem == stem; });
  if (found == expected.end()) return;
  const Kind kind = found->kind;
  std::optional<TypesetDocument> drawing;
  if (drawn) drawing = std::move(found->document);
  expected.erase(found);
  const QString path = FullPath(pdfPath);
  MadePdf& record = made[static_cast<int>(kind)];
  record = {path, texFingerprint, ModifiedAt(QFileInfo(path)), std::move(drawing)};
  QSettings settings;
  settings.setValue(Key(kind), record.pdfPath);
  settings.setValue(Key(kind, "Fingerprint"), record.texFingerprint);
  settings.setValue(Key(kind, "Time"), record.pdfTime);
  if (record.drawing) settings.setValue(Key(kind, "Drawing"), StoredDrawing(*record.drawing));
  else settings.remove(Key(kind, "Drawing"));
  const QString failure = Show(kind, path);
  if (!failure.isEmpty()) tell(failure);
}

bool LastPdfs::Untouched(const MadePdf& record, const QFileInfo& pdf) {
  return pdf.exists() && ModifiedAt(pdf) == record.pdfTime;
}

QString LastPdfs::NotCurrent(Kind kind, const QString& document) const {
  const QFileInfo tex(document);
  const QString pdfPath = PdfBeside(document);
  const QFileInfo pdf(pdfPath);
  // With the document gone, the PDF beside it is the last there is.
  if (!tex.exists()) return QString();
  const MadePdf& record = made[static_cast<int>(kind)];
  const bool madeHere = record.pdfPath == pdfPath && (!pdf.exists() || Untouched(record, pdf));
  bool current;
  if (madeHere) {
    // A PDF this program made (and no one replaced since): current while the
    // document holds the bytes it was typeset from. Gone, it is told so.
    current = FingerprintOfFile(document) == record.texFingerprint;
  } else {
    // A PDF typeset elsewhere, by hand for example: current when written
    // after the document.
    current = pdf.exists() && ModifiedAt(pdf) >= ModifiedAt(tex);
  }
  if (current) return QString();

  const KindText& text = Kinds[static_cast<int>(kind)];
  QString message = pdf.exists() ? messages::PdfOlderThanDocument(Text(text.name),
                                                                  QDir::toNativeSeparators(tex.absolutePath()),
                                                                  pdf.fileName(), tex.fileName())
                                 : messages::DocumentSavedWithoutPdf(Text(text.name), tex.fileName());
  // PDFs can always be made: drawn by the program where pLaTeX is not found.
  return message + messages::HowToMakePdfToo(Text(text.madeBy));
}

void LastPdfs::ShowLast(Kind kind) {
  const KindText& text = Kinds[static_cast<int>(kind)];
  QString document = lastDocuments[static_cast<int>(kind)];
  if (document.isEmpty() && !LastPdf(kind).isEmpty()) document = Stem(LastPdf(kind)) + QStringLiteral(".tex");
  if (document.isEmpty()) {
    tell(messages::NoPdfYet(Text(text.name), Text(text.madeBy)));
    return;
  }
  if (const QString refusal = NotCurrent(kind, document); !refusal.isEmpty()) {
    tell(refusal);
    return;
  }
  const QString failure = Show(kind, PdfBeside(document));
  if (!failure.isEmpty()) tell(failure);
}

QWidget* LastPdfs::PreviewWindow(Kind kind) const {
  PdfWindow* preview = previews[static_cast<int>(kind)];
  return preview ? preview->Window() : nullptr;
}

QString LastPdfs::Show(Kind kind, const QString& pdfPath) {
  PdfWindow*& preview = previews[static_cast<int>(kind)];
  if (!preview) {
    QString error;
    PdfWindowModule* plugin = LoadPdfWindowModule(error);
    if (!plugin) return error;
    preview = plugin->CreatePreview(owner, tell);
    // Each new window a title bar's height right of and below the one before,
    // its frame whole on the screen of the main window.
    QWidget* window = preview->Window();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      const QMargins frame = FrameOf(owner ? owner->window() : nullptr);
      const int step = std::max(frame.top(), QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
      const QRect placed =
          CascadedFrame(screen->availableGeometry(), frame, window->size(), previewsOpened, KindCount, step);
      window->resize(placed.size().shrunkBy(frame));
      window->move(placed.topLeft());  // a window's position is that of its frame
    }
    ++previewsOpened;
  }
  // A PDF the program drew (in this run or an earlier one), not replaced
  // since, is shown as it was drawn.
  const MadePdf& record = made[static_cast<int>(kind)];
  const QFileInfo pdf(pdfPath);
  if (record.drawing && record.pdfPath == FullPath(pdfPath) && Untouched(record, pdf)) {
    return preview->ShowDrawing(pdfPath, *record.drawing);
  }
  return preview->ShowPdf(pdfPath);
}

}  // namespace kumoza
