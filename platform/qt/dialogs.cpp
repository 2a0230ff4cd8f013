/*
 * Backs the Dialogs interface with Qt message and file boxes, each application-modal and parented
 * to the active window. Question boxes tag every button with its Answer as a dynamic property,
 * which AnswerOf reads back after exec, so results do not hang on Qt's standard-button codes.
 * CurrentDialogs returns an installed replacement when one is set, else a built-in QtDialogs; the
 * message title is a settable global too.
 */
#include "qt/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>

#include "qt/message_boxes.h"

namespace platform {
namespace {

// Dynamic property name under which AddAnswerButton stores an Answer as an int and AnswerOf reads
// it back.
const char kAnswerProperty[] = "kivoAnswer";

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

// A question without キャンセル has no way out but its two buttons: Esc and
// the window's close button leave it open, so that no answer is ever taken
// for one the user did not give. With キャンセル, both answer キャンセル.
class QuestionBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // No escape button means no キャンセル, so the key is accepted and dropped before QMessageBox can
    // close the box.
    if (escapeButton() == nullptr && event->matches(QKeySequence::Cancel)) {
      event->accept();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (escapeButton() == nullptr) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
};

QPushButton* AddAnswerButton(QMessageBox& box, const QString& text, QMessageBox::ButtonRole role,
                             Answer answer) {
  QPushButton* button = box.addButton(text, role);
  button->setProperty(kAnswerProperty, static_cast<int>(answer));
  return button;
}

class QtDialogs : public Dialogs {
 public:
  void ShowMessage(const QString& text) override { ShowTitledMessage(MessageTitle(), text); }
  void ShowTitledMessage(const QString& title, const QString& text) override {
    BuildMessageBox(title, text, ActiveWindow())->exec();
  }
  bool Confirm(const QString& text) override {
    auto box = BuildQuestionBox(text, false, ActiveWindow());
    box->exec();
    return AnswerOf(*box) == Answer::Yes;
  }
  Answer ConfirmYesNoCancel(const QString& text) override {
    auto box = BuildQuestionBox(text, true, ActiveWindow());
    box->exec();
    return AnswerOf(*box);
  }
  QString OpenFile(const QString& title, const QString& folder, const QString& filter) override {
    return QFileDialog::getOpenFileName(ActiveWindow(), title, folder, filter);
  }
  QString OpenPicture(const QString& title, const QString& folder, const QString& filter) override {
    // An empty filter falls back to JPEG and BMP files only.
    const QString pictures = filter.isEmpty() ? QStringLiteral("画像ファイル (*.jpg *.jpeg *.bmp)") : filter;
    return QFileDialog::getOpenFileName(ActiveWindow(), title, folder, pictures);
  }
};

Dialogs* installed = nullptr;
QString messageTitle = QString::fromUtf8(kApplicationTitle);

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const QString& title, const QString& text, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box->setWindowModality(Qt::ApplicationModal);
  return box;
}

std::unique_ptr<QMessageBox> BuildQuestionBox(const QString& text, bool withCancel, QWidget* parent) {
  std::unique_ptr<QMessageBox> box = std::make_unique<QuestionBox>(
      QMessageBox::Question, QString::fromUtf8(kQuestionTitle), text, QMessageBox::NoButton, parent);
  box->setWindowModality(Qt::ApplicationModal);
  QPushButton* yes = AddAnswerButton(*box, QStringLiteral("はい(&Y)"), QMessageBox::YesRole, Answer::Yes);
  AddAnswerButton(*box, QStringLiteral("いいえ(&N)"), QMessageBox::NoRole, Answer::No);
  // はい is the default, so Enter answers Yes.
  box->setDefaultButton(yes);
  if (withCancel) {
    // Only キャンセル becomes the escape button, which QuestionBox checks before letting Esc or closing
    // through.
    box->setEscapeButton(
        AddAnswerButton(*box, QStringLiteral("キャンセル"), QMessageBox::RejectRole, Answer::Cancel));
  }
  return box;
}

Answer AnswerOf(const QMessageBox& box) {
  QAbstractButton* button = box.clickedButton();
  // A box closed by Esc or the window's button has no clicked button, so it counts as its escape
  // button's answer.
  if (button == nullptr) button = box.escapeButton();
  if (button == nullptr) return Answer::Cancel;
  const QVariant answer = button->property(kAnswerProperty);
  // A button without the property, one not added by AddAnswerButton, also yields Cancel.
  return answer.isValid() ? static_cast<Answer>(answer.toInt()) : Answer::Cancel;
}

Dialogs& CurrentDialogs() {
  static QtDialogs qtDialogs;
  // SetDialogs takes no ownership; setting nullptr brings the built-in QtDialogs back.
  return installed != nullptr ? *installed : qtDialogs;
}

void SetDialogs(Dialogs* dialogs) { installed = dialogs; }

QString MessageTitle() { return messageTitle; }

void SetMessageTitle(const QString& title) { messageTitle = title; }

}  // namespace platform
