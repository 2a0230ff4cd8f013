/*
 * Exercises the dialog services the program asks its questions through. ScriptedDialogs answers
 * questions and file dialogs from queues filled beforehand and records every call in order;
 * anything asked with the queue empty goes to Unexpected. ScopedDoubles swaps the current services
 * for doubles and puts back the previous ones when it leaves scope, and Guarded turns an escaping
 * exception into a message. The real Qt boxes are first built and clicked without being shown,
 * then shown and sent keys and close requests, and finally reached through the modal calls
 * themselves by a timer that fires inside each box's own event loop.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt/guard.h"
#include "qt/message_boxes.h"
#include "qt/testing/doubles.h"

using platform::Answer;
using platform::testing::DialogEvent;
using platform::testing::ScopedDoubles;
using platform::testing::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersQuestionsInOrderAndRecordsTheRestAsUnexpected) {
  ScriptedDialogs dialogs;
  // Confirm and ConfirmYesNoCancel take their answers from this one queue, one answer per
  // question, in the order asked.
  dialogs.QueueAnswers({Answer::Yes, Answer::No, Answer::Cancel, Answer::Yes});
  EXPECT_TRUE(dialogs.Confirm("データをロックしますか？"));
  EXPECT_FALSE(dialogs.Confirm("ロックを解除しますか？"));
  // A two-way question given Cancel yields false, the same as No.
  EXPECT_FALSE(dialogs.Confirm("Cancel acts like No"));
  EXPECT_EQ(dialogs.ConfirmYesNoCancel("CSV?"), Answer::Yes);
  EXPECT_TRUE(dialogs.AllScriptUsed());
  EXPECT_TRUE(dialogs.Unexpected().isEmpty());

  // With the queue empty, the yes/no question gets false and the three-way one gets Cancel, and
  // each question's text is recorded as unexpected.
  EXPECT_FALSE(dialogs.Confirm("unscripted yes/no"));
  EXPECT_EQ(dialogs.ConfirmYesNoCancel("unscripted three-way"), Answer::Cancel);
  EXPECT_EQ(dialogs.Unexpected(), QStringList({"unscripted yes/no", "unscripted three-way"}));
  // Questions counts all six asked, scripted or not.
  EXPECT_EQ(dialogs.Questions().size(), 6);
  // Every question carries the title 確認, the same title the real question box has below.
  for (const DialogEvent& event : dialogs.Events()) EXPECT_EQ(event.title, "確認");
}

// Events holds messages and questions in one list, in call order, while Messages keeps only the
// message texts.
TEST(ScriptedDialogs, RecordsMessagesWithTheirTitlesInOrder) {
  ScriptedDialogs dialogs;
  dialogs.ShowMessage("インターネットに接続されていません");
  dialogs.QueueAnswer(Answer::Yes);
  dialogs.Confirm("question between");
  dialogs.ShowTitledMessage("データ", "summary");

  ASSERT_EQ(dialogs.Events().size(), 3u);
  EXPECT_EQ(dialogs.Events()[0].kind, DialogEvent::Kind::Message);
  // A plain message takes the program's current message title, so this expects the title that the
  // later title test restores.
  EXPECT_EQ(dialogs.Events()[0].title, "MORSUND KIVO SCORER 2017");
  EXPECT_EQ(dialogs.Events()[1].kind, DialogEvent::Kind::Confirm);
  EXPECT_EQ(dialogs.Events()[2].title, "データ");
  EXPECT_EQ(dialogs.Messages(), QStringList({"インターネットに接続されていません", "summary"}));
  EXPECT_TRUE(dialogs.Unexpected().isEmpty());

  dialogs.Clear();
  EXPECT_TRUE(dialogs.Events().empty());
}

TEST(ScriptedDialogs, FileDialogsReturnScriptedPathsAndEmptyMeansCancelled) {
  ScriptedDialogs dialogs;
  dialogs.QueueFile("/data/LOGO/Logo_A.JPG");
  // An empty path in the queue stands for a dialog the user cancelled.
  dialogs.QueueFile("");
  EXPECT_EQ(dialogs.OpenPicture("logo", "/data/LOGO", "画像ファイル (*.jpg *.bmp)"), "/data/LOGO/Logo_A.JPG");
  EXPECT_EQ(dialogs.OpenFile("event", "/data/RACEDATA", "*.kivo"), "");
  EXPECT_TRUE(dialogs.Unexpected().isEmpty());

  // An unscripted file dialog returns the empty path and records its folder, the second argument,
  // as unexpected.
  EXPECT_EQ(dialogs.OpenFile("unscripted", "/data/RMS", "*.rms"), "");
  EXPECT_EQ(dialogs.Unexpected(), QStringList({"/data/RMS"}));
  ASSERT_EQ(dialogs.Events().size(), 3u);
  EXPECT_EQ(dialogs.Events()[0].kind, DialogEvent::Kind::OpenPicture);
  EXPECT_EQ(dialogs.Events()[0].filter, "画像ファイル (*.jpg *.bmp)");
  EXPECT_EQ(dialogs.Events()[1].kind, DialogEvent::Kind::OpenFile);
}

TEST(ScopedDoubles, InstallsTheDoublesAndPutsBackTheRealServices) {
  // The real services are taken before any doubles are installed, so the last checks can prove
  // they were put back.
  platform::Dialogs* realDialogs = &platform::CurrentDialogs();
  platform::Shell* realShell = &platform::CurrentShell();
  platform::System* realSystem = &platform::CurrentSystem();
  {
    ScopedDoubles doubles;
    EXPECT_EQ(&platform::CurrentDialogs(), &doubles.dialogs);
    EXPECT_EQ(&platform::CurrentShell(), &doubles.shell);
    EXPECT_EQ(&platform::CurrentSystem(), &doubles.system);
    // One system double serves as both the system and the clock.
    EXPECT_EQ(&platform::CurrentClock(), &doubles.system);
    {
      ScopedDoubles inner;
      EXPECT_EQ(&platform::CurrentDialogs(), &inner.dialogs);
    }
    // Leaving the inner scope puts back the outer doubles, not the real services, so nested scopes
    // unwind like a stack.
    EXPECT_EQ(&platform::CurrentDialogs(), &doubles.dialogs);
    EXPECT_EQ(&platform::CurrentClock(), &doubles.system);
  }
  EXPECT_EQ(&platform::CurrentDialogs(), realDialogs);
  EXPECT_EQ(&platform::CurrentShell(), realShell);
  EXPECT_EQ(&platform::CurrentSystem(), realSystem);
}

TEST(Guarded, ShowsTheFailureMessageAndReturns) {
  ScopedDoubles doubles;
  bool ran = false;
  // A callable that throws nothing runs once and shows no dialog.
  platform::Guarded([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(doubles.dialogs.Events().empty());

  // A standard exception's message text is shown as it is, while anything else thrown, such as an
  // int, gets the fixed text for an unknown error.
  platform::Guarded([] { throw std::runtime_error("'12,5' is not a valid integer value"); });
  platform::Guarded([] { throw 42; });
  EXPECT_EQ(doubles.dialogs.Messages(),
            QStringList({"'12,5' is not a valid integer value", "不明なエラーが発生しました。"}));
  EXPECT_EQ(doubles.dialogs.Events()[0].title, "MORSUND KIVO SCORER 2017");
}

TEST(ScriptedDialogs, PlainMessagesCarryTheTitleTheProgramSet) {
  ScriptedDialogs dialogs;
  // The message title is global and read at each ShowMessage, so it is set back to the usual title
  // to keep later tests from seeing this one.
  platform::SetMessageTitle("drevlin");
  dialogs.ShowMessage("Invalid value");
  platform::SetMessageTitle("MORSUND KIVO SCORER 2017");
  dialogs.ShowMessage("text");
  ASSERT_EQ(dialogs.Events().size(), 2u);
  EXPECT_EQ(dialogs.Events()[0].title, "drevlin");
  EXPECT_EQ(dialogs.Events()[1].title, "MORSUND KIVO SCORER 2017");
  EXPECT_EQ(platform::MessageTitle(), "MORSUND KIVO SCORER 2017");
}

// The real boxes are built and clicked without being shown: a shown modal
// box would wait for a user forever.
TEST(QtMessageBoxes, PlainBoxHasTheTitleAndOneOkButton) {
  // The box has no parent and is never shown, so reading its title, text and buttons needs no
  // event loop.
  auto box = platform::BuildMessageBox("MORSUND KIVO SCORER 2017", "text", nullptr);
  EXPECT_EQ(box->windowTitle(), "MORSUND KIVO SCORER 2017");
  EXPECT_EQ(box->text(), "text");
  ASSERT_EQ(box->buttons().size(), 1);
  EXPECT_EQ(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
}

TEST(QtMessageBoxes, QuestionsHaveTheirButtonsAndAnswers) {
  struct Case {
    bool withCancel;
    QStringList buttons;
    Answer unanswered;  // AnswerOf a box that no button ended
  };
  const Case cases[] = {
      {false, {"はい(&Y)", "いいえ(&N)"}, Answer::Cancel},
      {true, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, Answer::Cancel},
  };
  const Answer answers[] = {Answer::Yes, Answer::No, Answer::Cancel};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withCancel ? "three-way" : "yes/no");
    for (int i = 0; i < c.buttons.size(); ++i) {
      // A fresh box for each button, because a clicked box keeps its answer.
      auto box = platform::BuildQuestionBox("データをロックしますか？", c.withCancel, nullptr);
      EXPECT_EQ(box->windowTitle(), "確認");
      EXPECT_EQ(box->text(), "データをロックしますか？");
      QStringList texts;
      QAbstractButton* chosen = nullptr;
      for (QAbstractButton* button : box->buttons()) {
        texts << button->text();
        // Buttons are matched by their full text, mnemonic included.
        if (button->text() == c.buttons[i]) chosen = button;
      }
      // Both lists are sorted so that only the set of buttons is compared, not the order the box
      // lays them out in.
      texts.sort();
      QStringList wanted = c.buttons;
      wanted.sort();
      EXPECT_EQ(texts, wanted);
      EXPECT_EQ(box->defaultButton()->text(), "はい(&Y)");
      // Before any click, both kinds of box report Cancel.
      EXPECT_EQ(platform::AnswerOf(*box), c.unanswered);
      ASSERT_NE(chosen, nullptr);
      chosen->click();
      // The button at index i gives answers[i], which holds because each case lists its buttons as
      // Yes, No, Cancel.
      EXPECT_EQ(platform::AnswerOf(*box), answers[i]);
    }
  }
}

namespace {

// What the user does to a shown question box.
enum class Gesture { Escape, CloseButton, Yes, No, Cancel };

// Gives a label for SCOPED_TRACE; the empty text is reached only by a value outside the enum.
const char* NameOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::Escape:
      return "Esc";
    case Gesture::CloseButton:
      return "close button";
    case Gesture::Yes:
      return "はい";
    case Gesture::No:
      return "いいえ";
    case Gesture::Cancel:
      return "キャンセル";
  }
  return "";
}

// Returns null when no button has that exact text, and Do clicks what it returns without a check.
QAbstractButton* ButtonOf(QMessageBox& box, const QString& text) {
  for (QAbstractButton* button : box.buttons())
    if (button->text() == text) return button;
  return nullptr;
}

// Does `gesture` to the shown `box` as the user would: Esc goes to the
// widget with the keys and on up, the close button asks the window to close.
void Do(Gesture gesture, QMessageBox& box) {
  switch (gesture) {
    case Gesture::Escape: {
      // Esc goes to the focused widget when there is one, as a real key press would, and otherwise
      // to the box.
      QWidget* keys = box.focusWidget() != nullptr ? box.focusWidget() : &box;
      QTest::keyClick(keys, Qt::Key_Escape);
      break;
    }
    case Gesture::CloseButton:
      // close only asks: a box may refuse it, which is what the yes/no case below expects.
      box.close();
      break;
    case Gesture::Yes:
      ButtonOf(box, "はい(&Y)")->click();
      break;
    case Gesture::No:
      ButtonOf(box, "いいえ(&N)")->click();
      break;
    case Gesture::Cancel:
      ButtonOf(box, "キャンセル")->click();
      break;
  }
  // Lets the hide and close events that the gesture queued run before the caller checks isVisible.
  QCoreApplication::processEvents();
}

}  // namespace

// A Yes/No question ends only by its two buttons: Esc or the close button
// taken as いいえ would drop the work the question is about. With キャンセル,
// both are キャンセル.
TEST(QtMessageBoxes, EscapeAndTheCloseButtonEndOnlyAQuestionWithCancel) {
  struct Case {
    bool withCancel;
    Gesture gesture;
    bool staysOpen;
    Answer answer;  // when it ended
  };
  // Cases that stay open leave the answer empty; it is never compared.
  const Case cases[] = {
      {false, Gesture::Escape, true, {}},
      {false, Gesture::CloseButton, true, {}},
      {false, Gesture::Yes, false, Answer::Yes},
      {false, Gesture::No, false, Answer::No},
      {true, Gesture::Escape, false, Answer::Cancel},
      {true, Gesture::CloseButton, false, Answer::Cancel},
      {true, Gesture::Yes, false, Answer::Yes},
      {true, Gesture::No, false, Answer::No},
      {true, Gesture::Cancel, false, Answer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.withCancel ? "three-way, " : "yes/no, ") + NameOf(c.gesture));
    auto box = platform::BuildQuestionBox("データを保存しますか？", c.withCancel, nullptr);
    box->show();
    // Waits until the window is really on screen, so that the keys and close requests reach a live
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    Do(c.gesture, *box);
    EXPECT_EQ(box->isVisible(), c.staysOpen);
    if (c.staysOpen) {
      // Still waiting for its answer, which the buttons still give.
      Do(Gesture::No, *box);
      EXPECT_FALSE(box->isVisible());
      EXPECT_EQ(platform::AnswerOf(*box), Answer::No);
    } else {
      EXPECT_EQ(platform::AnswerOf(*box), c.answer);
    }
  }
}

// The same through the program's own calls, each a modal box with its own
// event loop: Esc and the close button before the answer change nothing.
TEST(QtDialogs, QuestionsAnswerOnlyWhatTheUserChose) {
  struct Case {
    bool withCancel;
    std::vector<Gesture> gestures;  // in order; the box must be gone after the last
    Answer answer;
  };
  const Case cases[] = {
      {false, {Gesture::Escape, Gesture::CloseButton, Gesture::Yes}, Answer::Yes},
      {false, {Gesture::CloseButton, Gesture::Escape, Gesture::No}, Answer::No},
      {true, {Gesture::Escape}, Answer::Cancel},
      {true, {Gesture::CloseButton}, Answer::Cancel},
      {true, {Gesture::No}, Answer::No},
  };
  // No doubles are installed here, so these are the real Qt dialogs.
  platform::Dialogs& dialogs = platform::CurrentDialogs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withCancel ? "three-way" : "yes/no");
    std::vector<bool> openAfter;
    // Runs inside the box's own event loop.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (Gesture gesture : c.gestures) {
        SCOPED_TRACE(NameOf(gesture));
        Do(gesture, *box);
        openAfter.push_back(box->isVisible());
        // Never leave the test waiting on a box the gestures did not end.
        if (gesture == c.gestures.back() && box->isVisible()) ButtonOf(*box, "はい(&Y)")->click();
      }
    });
    if (c.withCancel) {
      EXPECT_EQ(dialogs.ConfirmYesNoCancel("エクセルで表示しますか？"), c.answer);
    } else {
      // Confirm returns true only for a Yes answer.
      EXPECT_EQ(dialogs.Confirm("データを保存しますか？"), c.answer == Answer::Yes);
    }
    // The box must stay open after every gesture but the last: {Escape, CloseButton, Yes} wants
    // {true, true, false}.
    std::vector<bool> wanted(c.gestures.size(), true);
    wanted.back() = false;
    EXPECT_EQ(openAfter, wanted);
  }
}
