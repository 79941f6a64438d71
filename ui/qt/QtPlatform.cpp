#include "ui/qt/QtPlatform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "core/text/Sjis.h"
#include "ui/Text.h"

namespace kumoza {

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      // "*.*" means every file, names without a dot too.
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
      for (const QString& variant : {pattern, pattern.toLower(), pattern.toUpper()}) {
        if (!patterns.contains(variant)) patterns << variant;
      }
    }
    // The label is shown as it is; the pattern list in brackets is what Qt filters by.
    filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

QString FirstDialogFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString ApplicationTitle() { return Text(u8"クモザ"); }

std::optional<std::string> QtPlatform::AskPath(const FileDialogSpec& dialogSpec, bool save) {
  QFileDialog dialog(owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // An open dialog does not insist on an existing file: the command tells
  // the user what it cannot open, with Retry.
  dialog.setFileMode(QFileDialog::AnyFile);
  if (save && !dialogSpec.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(QtNameFilters(dialogSpec.filter));
  // Only a save dialog completes a typed name; an open dialog hands the
  // name over as chosen, and the command adds the extension only to a name
  // that does not exist (a file "meibo" stays "meibo").
  if (save) {
    QString suffix = QString::fromStdString(dialogSpec.defaultExtension);
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
  }
  // The working folder first (also one remembered from an earlier run),
  // then the folder this dialog was last confirmed in, then the teacher's
  // documents. Never the folder the program was started in: on Windows that
  // is the program's own folder, where class files would be lost.
  QString folder = QString::fromStdString(dialogSpec.folder);
  if (folder.isEmpty()) folder = lastFolder.isEmpty() ? FirstDialogFolder() : lastFolder;
  dialog.setDirectory(folder);
  if (!dialogSpec.proposedName.empty()) dialog.selectFile(QString::fromStdString(dialogSpec.proposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().constFirst();
  lastFolder = QFileInfo(chosen).absolutePath();
  return chosen.toStdString();
}

std::optional<std::string> QtPlatform::AskSavePath(const FileDialogSpec& dialog) { return AskPath(dialog, true); }
std::optional<std::string> QtPlatform::AskOpenPath(const FileDialogSpec& dialog) { return AskPath(dialog, false); }

void QtPlatform::ShowMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), QString::fromStdString(text), QMessageBox::Ok, owner);
  box.exec();
}

bool QtPlatform::AskRetryOpen(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, Text(u8"オープンエラー"), QString::fromStdString(text),
                  QMessageBox::Retry | QMessageBox::Cancel, owner);
  box.setDefaultButton(QMessageBox::Retry);
  return box.exec() == QMessageBox::Retry;
}

std::string QtPlatform::ClipboardText() {
  // Line ends are handed over as they come (LF alone on this desktop); the
  // paste command takes CR LF, LF and CR alike, and refuses what the
  // number-name file cannot hold.
  return QGuiApplication::clipboard()->text().toStdString();
}

bool QtPlatform::AskYesNo(const std::string& text) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.button(QMessageBox::Yes)->setText(Text(u8"はい"));
  box.button(QMessageBox::No)->setText(Text(u8"いいえ"));
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

SaveChoice QtPlatform::AskSaveChanges(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, ApplicationTitle(), QString::fromStdString(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
  box.button(QMessageBox::Save)->setText(Text(u8"保存"));
  box.button(QMessageBox::Discard)->setText(Text(u8"保存しない"));
  box.button(QMessageBox::Cancel)->setText(Text(u8"キャンセル"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return SaveChoice::Save;
    case QMessageBox::Discard:
      return SaveChoice::Discard;
    default:
      return SaveChoice::Cancel;
  }
}

}  // namespace kumoza
