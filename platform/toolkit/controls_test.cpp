/*
 * Drives text boxes, buttons and progress bars through the toolkit's API, with simulated keys and
 * screen grabs standing in for a user. One table of texts feeds both round-trip tests. The
 * painting tests take a picture, change a control, then let the event loop run until the screen
 * differs from that picture and matches a full repaint. Tests that depend on focus or an access
 * key first show the form and wait for it to become active.
 */
#include "platform/toolkit/controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRgb>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/toolkit/form.h"
#include "platform/toolkit/keyboard_testing.h"
#include "platform/toolkit/qt_strings.h"

namespace platform::toolkit {
namespace {

struct TextCase {
  std::string set;
  std::string want;
};

// Texts as a text box is given them and what it gives back: everything but
// CR LF and a lone CR, which become LF, reads back byte for byte.
std::vector<TextCase> textCases() {
  using namespace std::string_literals;
  // U+2029, U+FDD0, U+FDD1 and U+FFFC are characters QTextDocument uses for its own structure, so
  // they are the likeliest to be lost. The `s` suffix keeps the NUL case whole, as a plain literal
  // would end at the `\0`. In "\r\r\n\n" the lone CR, the CR LF and the LF give one line break
  // each, three in all.
  return {
      {"", ""},
      {"plain", "plain"},
      {"tab\there\t", "tab\there\t"},
      {"挿入する文章を入力してください．", "挿入する文章を入力してください．"},
      {"no\u00A0break space", "no\u00A0break space"},
      {"line\u2028separator", "line\u2028separator"},
      {"paragraph\u2029separator", "paragraph\u2029separator"},
      {"frame\uFDD0marks\uFDD1", "frame\uFDD0marks\uFDD1"},
      {"object\uFFFCmark", "object\uFFFCmark"},
      {"\uFEFFbyte order mark", "\uFEFFbyte order mark"},
      {"pairs \U0001F600 \U00010000 \U00010002", "pairs \U0001F600 \U00010000 \U00010002"},
      {"nul\0inside"s, "nul\0inside"s},
      {"a\nb\n", "a\nb\n"},
      {"\n\n", "\n\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\nb\n"},
      {"\r\r\n\n", "\n\n\n"},
      {"漢字\r\n\tかな\u2029", "漢字\n\tかな\u2029"},
  };
}

TEST(TextBoxes, TextReadsBackAsSet) {
  RichTextBox rich;
  TextBox box;
  box.setMultiline(true);
  // Both boxes are reused, so each round also shows that setText leaves nothing of the previous
  // case behind.
  for (const TextCase& c : textCases()) {
    rich.setText(c.set);
    EXPECT_EQ(c.want, rich.text()) << "rich text box: " << c.set;
    box.setText(c.set);
    EXPECT_EQ(c.want, box.text()) << "text box: " << c.set;
  }
}

TEST(TextBoxes, SelectedTextReadsBackAsInserted) {
  for (const TextCase& c : textCases()) {
    RichTextBox rich;
    rich.setText("[]");
    // Puts the caret between the brackets, so that a character lost or added at either end of the
    // insertion shows.
    rich.select(1, 0);
    rich.setSelectedText(c.set);
    EXPECT_EQ("[" + c.want + "]", rich.text()) << c.set;
    // Measured on `want`, because CR LF has become one character by now. The surrogate pairs case
    // is 11 characters but 14 units.
    rich.select(1, static_cast<int>(toQString(c.want).size()));  // UTF-16 units
    EXPECT_EQ(c.want, rich.selectedText()) << c.set;
  }
}

TEST(RichTextBox, SetSelectedTextReplacesTheSelectionAndLeavesTheCaretAfterIt) {
  RichTextBox rich;
  rich.setText("日本語の\n文章です");
  // Positions 2 to 6: two characters of the first line, the line break, which counts as one, and
  // two of the second line.
  rich.select(2, 5);
  EXPECT_EQ("語の\n文章", rich.selectedText());
  rich.setSelectedText("[スクリプト]");
  EXPECT_EQ("日本[スクリプト]です", rich.text());
  EXPECT_EQ("", rich.selectedText());
  // With nothing selected this inserts at the caret, which shows where the previous call left it.
  rich.setSelectedText("!");
  EXPECT_EQ("日本[スクリプト]!です", rich.text());
}

TEST(RichTextBox, SelectIsKeptWithinTheText) {
  RichTextBox rich;
  rich.setText("abc");
  // The end of "abc" is position 3, so the requested end of 101 is cut to 3.
  rich.select(1, 100);
  EXPECT_EQ("bc", rich.selectedText());
  // The start is moved to 0 before the length is added, so one character is selected; counting
  // from -3 would select none.
  rich.select(-3, 1);
  EXPECT_EQ("a", rich.selectedText());
  rich.select(2, -1);
  EXPECT_EQ("", rich.selectedText());
  // Both ends land on 3, leaving an empty selection at the end of the text, where "d" is then
  // added.
  rich.select(50, 2);
  rich.setSelectedText("d");
  EXPECT_EQ("abcd", rich.text());
}

TEST(TextBox, TextIsAddedAtTheCaretOfADisabledMultiLineBox) {
  TextBox box;
  box.setMultiline(true);
  box.setAcceptsReturn(true);
  box.setEnabled(false);
  Form form;
  form.addControl(box);
  form.show();
  // The second round must carry on after the first one's line break; a caret left at the start
  // would mix the two lines.
  for (int i = 0; i < 2; ++i) {
    box.setSelectedText("語(ご) ");
    box.setSelectedText("...ローカル辞書...");
    box.setSelectedText("[1]\r\n");
  }
  EXPECT_FALSE(box.enabled());
  EXPECT_EQ("語(ご) ...ローカル辞書...[1]\n語(ご) ...ローカル辞書...[1]\n", box.text());
}

// What the window system shows of the form, and what a fresh paint of the
// whole form gives.
QImage shownImage(Form& form) {
  QWidget* widget = form.widget();
  // Reads back the pixels on the screen without painting the widget, so a repaint that never
  // happened is noticed.
  return widget->screen()
      ->grabWindow(widget->winId())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage freshImage(Form& form) {
  return form.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The same picture to the eye: no pixel more than a few of 255 levels apart.
// (Text scrolled by copying its pixels keeps the faint antialiasing that the
// line scrolled out of view left in the top row; a fresh paint leaves it out.)
bool lookTheSame(const QImage& a, const QImage& b) {
  // Also keeps the loops below from reading pixels outside `b`.
  if (a.size() != b.size()) return false;
  // A difference of 8 in a channel still passes; 9 in one channel of one pixel fails.
  constexpr int kLevels = 8;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > kLevels || std::abs(qGreen(p) - qGreen(q)) > kLevels ||
          std::abs(qBlue(p) - qBlue(q)) > kLevels)
        return false;
    }
  }
  return true;
}

TEST(TextBox, EveryInsertionIsShownWhenTheEventLoopComesRound) {
  // The progress window's box: lines added one by one, scrolling on.
  Form form;
  form.setClientSize(296, 156);
  TextBox box;
  box.setMultiline(true);
  box.setAcceptsReturn(true);
  box.setEnabled(false);
  box.setLocation(4, 48);
  box.setSize(288, 96);
  form.addControl(box);
  form.show();
  auto* editor = static_cast<QPlainTextEdit*>(box.widget());
  // Shown when the picture has changed and a full repaint gives it as well.
  auto shownAfter = [&](const QImage& before) {
    // The change from `before` is required too: while the widget still paints its old content,
    // screen and repaint agree although nothing new is shown. Events are processed between tries,
    // and `fresh` is taken anew each time because the layout may come in a later pass.
    return QTest::qWaitFor(
        [&] {
          const QImage fresh = freshImage(form);
          return !lookTheSame(fresh, before) && lookTheSame(shownImage(form), fresh);
        },
        5000);
  };
  // The window must be on the screen before the first `before` picture is taken from it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
  std::string want;
  // At the default font's 12 px a line, 30 lines need 360 px and the box is 96 px high, so the
  // later rounds have to scroll.
  for (int line = 0; line < 30; ++line) {
    const QImage before = shownImage(form);
    const std::string word = "語" + std::to_string(line) + "(ご) ";
    box.setSelectedText(word);
    box.setSelectedText("...ローカル辞書...");
    box.setSelectedText("[1]\r\n");
    want += word + "...ローカル辞書...[1]\n";
    // Checked before the event loop runs again, so the text cannot depend on the delayed layout.
    ASSERT_EQ(want, box.text()) << "the text is there at once";
    ASSERT_TRUE(shownAfter(before))
        << "line " << line << " is not shown as a full repaint shows it";
    ASSERT_EQ(editor->verticalScrollBar()->maximum(), editor->verticalScrollBar()->value())
        << "the caret on the last line is in view after line " << line;
  }
  EXPECT_GT(editor->verticalScrollBar()->maximum(), 0) << "the lines did not fill the box";

  // Replacing the whole text ends the insertions of this pass first.
  const QImage before = shownImage(form);
  box.setSelectedText("pending");
  // No event loop runs between the two calls, so setText meets an insertion whose layout is still
  // due.
  box.setText("replaced");
  EXPECT_EQ("replaced", box.text());
  EXPECT_TRUE(shownAfter(before));
}

TEST(TextBoxes, TabAndShiftTabMoveTheFocusAndTypeNothing) {
  Form form;
  Button before;
  RichTextBox rich;
  TextBox single;
  TextBox multi;
  multi.setMultiline(true);
  multi.setAcceptsReturn(true);
  Button after;
  // The buttons at both ends give the focus somewhere to go from the first and the last text box.
  for (Control* control : std::vector<Control*>{&before, &rich, &single, &multi, &after})
    form.addControl(*control);
  form.show();
  ASSERT_TRUE(activateForTyping(form));
  struct Case {
    const char* name;
    Control& box;
  };
  for (const Case& c :
       std::vector<Case>{{"rich", rich}, {"single-line", single}, {"multi-line", multi}}) {
    c.box.setText("text");
    focus(c.box);
    ASSERT_TRUE(hasFocus(c.box)) << c.name;
    pressKey(form, Key::Tab);
    EXPECT_FALSE(hasFocus(c.box)) << c.name << ": Tab";
    // Tab has moved the focus away, so it is put back before the opposite direction is tried.
    focus(c.box);
    pressKey(form, Key::ShiftTab);
    EXPECT_FALSE(hasFocus(c.box)) << c.name << ": Shift+Tab";
    // A Tab taken as typing would have left a tab character in the text.
    EXPECT_EQ("text", c.box.text()) << c.name;
  }
}

TEST(RichTextBox, ReplacingTheWholeTextAsASelectionIsUndoneByOneCtrlZ) {
  Form form;
  RichTextBox rich;
  form.addControl(rich);
  form.show();
  ASSERT_TRUE(activateForTyping(form));
  // setText starts a new undo history, so the replacement below is the only step there is to undo.
  rich.setText("元の\n文章");
  rich.selectAll();
  EXPECT_EQ("元の\n文章", rich.selectedText());
  rich.setSelectedText("#  1もとの\n#  1ぶんしょう\n");
  EXPECT_EQ("#  1もとの\n#  1ぶんしょう\n", rich.text());
  focus(rich);
  // If removing the old text and inserting the new were separate steps, one Ctrl+Z would leave the
  // box empty.
  pressKey(form, Key::CtrlZ);
  EXPECT_EQ("元の\n文章", rich.text());
}

TEST(TextBox, AKeyPressedBeforeTheLoopComesRoundMeetsTheInsertionsDone) {
  Form form;
  TextBox box;
  box.setMultiline(true);
  box.setAcceptsReturn(true);
  form.addControl(box);
  form.show();
  ASSERT_TRUE(activateForTyping(form));
  focus(box);
  box.setSelectedText("一つ目");
  pressKey(form, Key::CtrlZ);
  EXPECT_EQ("", box.text());
  box.setSelectedText("二つ目");
  pressKey(form, Key::Return);
  // Had the Return joined the undo step of the insertion, this would take back both and leave the
  // box empty.
  pressKey(form, Key::CtrlZ);
  EXPECT_EQ("二つ目", box.text()) << "Ctrl+Z took back the Return only";
}

TEST(TextBox, ReturnIsTypedOnlyIntoAMultiLineBoxThatAcceptsIt) {
  struct Case {
    bool multiline;
    bool acceptsReturn;
    std::string want;
  };
  for (const Case& c : std::vector<Case>{
           {true, true, "a\n"}, {true, false, "a"}, {false, true, "a"}, {false, false, "a"}}) {
    TextBox box;
    box.setMultiline(c.multiline);
    box.setAcceptsReturn(c.acceptsReturn);
    // The "a" proves that keys reach the box, so a missing line break means that Return was
    // refused, not lost.
    QTest::keyClick(box.widget(), Qt::Key_A);
    QTest::keyClick(box.widget(), Qt::Key_Return);
    EXPECT_EQ(c.want, box.text()) << "multiline " << c.multiline << ", accepts " << c.acceptsReturn;
  }
}

TEST(Button, PerformClickRunsTheHandlerWithTheButtonAsSender) {
  Button button;
  button.setText("漢字表記を展開(&X)");
  std::vector<Control*> senders;
  button.setOnClick([&](Control& sender, const EventArgs&) { senders.push_back(&sender); });
  button.performClick();
  button.performClick();
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ((std::vector<Control*>{&button, &button}), senders);
  // The "&" marks the access key on screen but stays part of the text.
  EXPECT_EQ("漢字表記を展開(&X)", button.text());
  button.setEnabled(false);
  button.performClick();
  EXPECT_EQ(2u, senders.size()) << "a disabled button is not clicked";
}

TEST(Button, AccessKeyPressesTheButton) {
  Form form;
  Button button;
  button.setText("ファイルから挿入(&O)...");
  int clicks = 0;
  button.setOnClick([&](Control&, const EventArgs&) { ++clicks; });
  form.addControl(button);
  form.show();
  // Qt matches access keys only in the active window.
  form.widget()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
  // Sent to the form, not to the button, so that the click can only come from the access key.
  QTest::keyClick(form.widget(), Qt::Key_O, Qt::AltModifier);
  // Qt animates such a click: the button goes down first and `clicked` follows from a timer, hence
  // the wait.
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 5000));
}

TEST(ProgressBar, EveryNewValueIsShownWhenTheEventLoopComesRound) {
  Form form;
  form.setClientSize(296, 156);
  ProgressBar bar;
  bar.setLocation(4, 32);
  bar.setSize(288, 12);
  // Each step is a quarter of the bar, about 72 of its 288 px, so every value changes the picture
  // as the wait below requires.
  bar.setMaximum(4);
  form.addControl(bar);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.widget()));
  for (int value = 1; value <= 4; ++value) {
    const QImage before = shownImage(form);
    bar.setValue(value);
    EXPECT_EQ(value, bar.value()) << "the value is there at once";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          const QImage fresh = freshImage(form);
          return !lookTheSame(fresh, before) && lookTheSame(shownImage(form), fresh);
        },
        5000))
        << "value " << value << " is not shown as a full repaint shows it";
  }
}

TEST(ProgressBar, ValueStaysWithinTheRange) {
  ProgressBar bar;
  bar.setMinimum(0);
  bar.setMaximum(3);
  EXPECT_EQ(0, bar.value());
  bar.setValue(2);
  EXPECT_EQ(2, bar.value());
  bar.setValue(7);
  EXPECT_EQ(3, bar.value());
  // The value 3 falls outside 0 to 1; ProgressBar::setMaximum sets it again after the change,
  // clamped to 1.
  bar.setMaximum(1);
  EXPECT_EQ(1, bar.value());
  bar.setMinimum(1);
  // A maximum below the minimum of 1 pulls the minimum down with it: the range becomes 0 to 0 and
  // the value goes from 1 to 0.
  bar.setMaximum(0);
  EXPECT_EQ(0, bar.minimum());
  EXPECT_EQ(0, bar.maximum());
  EXPECT_EQ(0, bar.value());
}

}  // namespace
}  // namespace platform::toolkit
