/*
 * Exercises forms through real widgets: the layout of docked and fixed controls, outer sizes
 * against the window frame, keys and tab order, modal display and destruction. showDialog blocks
 * its caller, so whatever must happen while a dialog is up is queued beforehand with a zero timer,
 * which fires inside the nested loop. Sizes that depend on the frame are compared with the frame
 * measured after the window is shown, not with fixed numbers.
 */
#include "platform/toolkit/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/keyboard_testing.h"
#include "platform/toolkit/test_support.h"
#include "testing/scoped_responder.h"

namespace platform::toolkit {
namespace {

// The rectangle is relative to the parent widget, so a button in a panel is given in the panel's
// coordinates.
QRect geometryOf(const Control& control) { return control.widget()->geometry(); }

// A window laid out as the main window of the system lays out its own.
struct LayoutForm : Form {
  Label labelPrompt;
  RichTextBox textInput;
  Panel panelButtons;
  Panel panelTools;
  Button buttonOk;
  Button buttonCancel;
  Button buttonInsertFile;
  Button buttonExpand;
  CheckBox checkKeep;

  // The top padding of 76 leaves a strip for the fixed controls, while textInput fills the rest.
  // panelTools at x 300 and checkKeep at x 560 lie beyond the first client width of 288 and come
  // into view only in a wider window.
  LayoutForm() {
    setSizable(true);
    setDockPadding(Padding{0, 76, 0, 0});
    setClientSize(288, 156);
    setCaption("KIRANOWA");
    labelPrompt.setText("挿入する文章を入力してください．");
    labelPrompt.setLocation(4, 16);
    labelPrompt.setSize(288, 12);
    labelPrompt.setTextAlign(Alignment::MiddleCenter);
    addControl(labelPrompt);
    textInput.setDock(Dock::Fill);
    addControl(textInput);
    panelButtons.setLocation(0, 44);
    panelButtons.setSize(288, 28);
    panelButtons.setDockPadding(Padding{});
    addControl(panelButtons);
    place(buttonOk, panelButtons, "OK", 62, 4, 80, 20);
    setAcceptButton(buttonOk);
    place(buttonCancel, panelButtons, "キャンセル", 146, 4, 80, 20);
    setCancelButton(buttonCancel);
    panelTools.setLocation(300, 4);
    panelTools.setSize(128, 76);
    addControl(panelTools);
    place(buttonInsertFile, panelTools, "ファイルから挿入(&O)...", 4, 4, 120, 20);
    checkKeep.setText("次回まで保持");
    checkKeep.setLocation(560, 8);
    checkKeep.setSize(120, 20);
    addControl(checkKeep);
    // Added to its panel after checkKeep went into the form, so the order of the calls differs
    // from the order of the containers.
    place(buttonExpand, panelTools, "漢字表記を展開(&X)", 4, 32, 120, 20);
  }

  static void place(Button& button, Panel& panel, const std::string& text, int x, int y, int width,
                    int height) {
    button.setText(text);
    button.setLocation(x, y);
    button.setSize(width, height);
    panel.addControl(button);
  }

  // Holds for any size of the form, since none of these controls is docked; it is therefore called
  // again after each kind of resize.
  void expectFixedControls() const {
    EXPECT_EQ(QRect(4, 16, 288, 12), geometryOf(labelPrompt));
    EXPECT_EQ(QRect(0, 44, 288, 28), geometryOf(panelButtons));
    EXPECT_EQ(QRect(62, 4, 80, 20), geometryOf(buttonOk));
    EXPECT_EQ(QRect(146, 4, 80, 20), geometryOf(buttonCancel));
    EXPECT_EQ(QRect(300, 4, 128, 76), geometryOf(panelTools));
    EXPECT_EQ(QRect(4, 4, 120, 20), geometryOf(buttonInsertFile));
    EXPECT_EQ(QRect(4, 32, 120, 20), geometryOf(buttonExpand));
    EXPECT_EQ(QRect(560, 8, 120, 20), geometryOf(checkKeep));
    // The buttons must be children of their panels, not of the form, or their coordinates would
    // mean something else.
    EXPECT_EQ(panelButtons.widget(), buttonOk.widget()->parentWidget());
    EXPECT_EQ(panelTools.widget(), buttonExpand.widget()->parentWidget());
  }
};

TEST(Form, ControlsKeepTheirPlacesAndTheDockedOneFillsBelowThePadding) {
  LayoutForm form;
  EXPECT_EQ(288, form.clientWidth());
  EXPECT_EQ(156, form.clientHeight());
  // The client height of 156 less the padding of 76 leaves 80.
  EXPECT_EQ(QRect(0, 76, 288, 80), geometryOf(form.textInput)) << "before the first show";
  form.expectFixedControls();

  form.show();
  EXPECT_EQ(QRect(0, 76, 288, 80), geometryOf(form.textInput)) << "shown";
  form.expectFixedControls();
  EXPECT_TRUE(form.buttonExpand.widget()->isVisible());

  // 300 - 76 = 224 for the docked box.
  form.setClientSize(640, 300);
  EXPECT_EQ(QRect(0, 76, 640, 224), geometryOf(form.textInput)) << "client size set";
  // Goes straight to the widget, past the form's own methods, so the layout has to follow the
  // resize itself; 200 - 76 = 124.
  form.widget()->resize(500, 200);  // as the user drags the frame
  EXPECT_EQ(QRect(0, 76, 500, 124), geometryOf(form.textInput)) << "resized by the user";
  form.expectFixedControls();
}

TEST(Form, DockFillFollowsPaddingDockAndPanelSize) {
  Form form;
  Panel panel;
  Label label;
  panel.setSize(100, 50);
  panel.addControl(label);
  // Docking a control that is already in the panel must lay it out at once, without waiting for a
  // resize.
  label.setDock(Dock::Fill);
  EXPECT_EQ(QRect(0, 0, 100, 50), geometryOf(label)) << "docked after it was added";
  panel.setDockPadding(Padding{1, 2, 3, 4});
  // Left 1 and right 3 come off the width, top 2 and bottom 4 off the height: 100 - 4 = 96 and 50
  // - 6 = 44.
  EXPECT_EQ(QRect(1, 2, 96, 44), geometryOf(label)) << "padding changed";
  panel.setSize(200, 60);
  EXPECT_EQ(QRect(1, 2, 196, 54), geometryOf(label)) << "panel resized";
  // The padding of 80 exceeds the height of 60; the label's height stops at 0 and does not become
  // -20.
  panel.setDockPadding(Padding{0, 80, 0, 0});
  EXPECT_EQ(QRect(0, 80, 200, 0), geometryOf(label)) << "padding beyond the panel";

  form.setClientSize(300, 100);
  panel.setDock(Dock::Fill);
  form.addControl(panel);
  EXPECT_EQ(QRect(0, 0, 300, 100), geometryOf(panel));
  EXPECT_EQ(Dock::Fill, panel.dock());
  // Undocking leaves the control where the last layout put it, so the later width of 400 does not
  // reach it.
  panel.setDock(Dock::None);
  form.setClientSize(400, 100);
  EXPECT_EQ(QRect(0, 0, 300, 100), geometryOf(panel)) << "no longer docked";
}

TEST(Form, ChildrenShowWithTheirForm) {
  Form form;
  Label before;
  form.addControl(before);
  EXPECT_FALSE(before.widget()->isVisible());
  form.show();
  EXPECT_TRUE(before.widget()->isVisible());
  // Nothing here shows the label or panel explicitly; joining a visible form has to be enough,
  // even one level down.
  Label after;
  Panel panel;
  form.addControl(panel);
  panel.addControl(after);
  EXPECT_TRUE(after.widget()->isVisible()) << "added to a form already shown";
  EXPECT_TRUE(form.visible());
  form.close();
  EXPECT_FALSE(form.visible());
}

// The frame that the platform draws around a shown window.
QSize frameOf(const Form& form) {
  // Gives a useful result only once the window is shown, since the frame is not known earlier.
  return form.widget()->frameGeometry().size() - form.widget()->size();
}

TEST(Form, OuterSizeSetBeforeTheFirstShowSurvivesSaveAndRestore) {
  Form first;
  first.setClientSize(288, 156);
  first.setWidth(700);
  first.setHeight(400);
  // Before the first show, the requested numbers are read back as they were set.
  EXPECT_EQ(700, first.width());
  EXPECT_EQ(400, first.height());
  first.show();
  const QSize frame = frameOf(first);
  // Without a frame, outer and client size would be equal and the checks below could not tell them
  // apart.
  ASSERT_GT(frame.width(), 0) << "the test needs a platform that draws a frame";
  ASSERT_GT(frame.height(), 0);
  EXPECT_EQ(700, first.width());
  EXPECT_EQ(400, first.height());
  EXPECT_EQ(700 - frame.width(), first.clientWidth());
  EXPECT_EQ(400 - frame.height(), first.clientHeight());

  int width = first.width();
  int height = first.height();
  // Feeds each window's outer size to the next, as a program does that saves and restores it. Were
  // the value taken as a client size, a frame 10 wide would make the widths 710, 720 and 730.
  for (int cycle = 0; cycle < 3; ++cycle) {
    Form next;
    next.setClientSize(288, 156);
    next.setWidth(width);
    next.setHeight(height);
    next.show();
    EXPECT_EQ(700, next.width()) << "cycle " << cycle;
    EXPECT_EQ(400, next.height()) << "cycle " << cycle;
    width = next.width();
    height = next.height();
  }
}

TEST(Form, OuterSizeOfAShownForm) {
  Form form;
  form.setClientSize(288, 156);
  // Only the height is requested, so the width must still come from the client size, with the
  // frame added on top.
  form.setHeight(300);
  form.show();
  const QSize frame = frameOf(form);
  EXPECT_EQ(288 + frame.width(), form.width()) << "the width was not asked for";
  EXPECT_EQ(300, form.height());
  form.setWidth(600);
  EXPECT_EQ(600, form.width());
  EXPECT_EQ(600 - frame.width(), form.clientWidth());
  // A later client size replaces the outer size asked for before, and the outer size follows it.
  form.setClientSize(320, 200);
  EXPECT_EQ(320 + frame.width(), form.width());
  EXPECT_EQ(200 + frame.height(), form.height());
  // On a form, setSize means the outer size, unlike setClientSize.
  form.setSize(500, 250);
  EXPECT_EQ(500, form.width());
  EXPECT_EQ(250, form.height());
  // Taking the frame off -5 would give a negative client width.
  form.setWidth(-5);
  EXPECT_EQ(1, form.clientWidth()) << "kept at the smallest client width";
}

TEST(Form, AResizeByTheUserOutlastsTheRequestedOuterSize) {
  Form form;
  form.setWidth(700);
  form.setHeight(400);
  form.show();
  const QSize frame = frameOf(form);
  // The requested 700 by 400 is applied at the first show only. Applied again at the second, it
  // would undo the user's resize.
  form.widget()->resize(500, 300);  // as the user drags the frame
  form.close();
  form.show();
  EXPECT_EQ(500 + frame.width(), form.width());
  EXPECT_EQ(300 + frame.height(), form.height());
}

TEST(Form, AFormThatIsNotSizableKeepsItsClientSize) {
  Form form;
  form.setClientSize(296, 156);
  form.setSizable(false);
  // A fixed size is kept by making the minimum and maximum equal.
  EXPECT_EQ(QSize(296, 156), form.widget()->minimumSize());
  EXPECT_EQ(QSize(296, 156), form.widget()->maximumSize());
  // The program may still change the size of a fixed form; both limits have to move along with it.
  form.setClientSize(300, 160);
  EXPECT_EQ(QSize(300, 160), form.widget()->maximumSize());
  form.setSizable(true);
  // 100 is below the former minimum of 300 by 160, so this works only if the limits were really
  // lifted.
  form.setClientSize(100, 100);
  EXPECT_EQ(QSize(100, 100), form.widget()->size());
  EXPECT_NE(form.widget()->minimumSize(), form.widget()->maximumSize());
}

TEST(Form, EnterAndEscPressTheAcceptAndCancelButtons) {
  Form form;
  Button ok;
  Button cancel;
  Button other;
  RichTextBox rich;
  CheckBox check;
  TextBox singleLine;
  for (Control* control : std::vector<Control*>{&ok, &cancel, &other, &rich, &check, &singleLine})
    form.addControl(*control);
  form.setAcceptButton(ok);
  form.setCancelButton(cancel);
  int okClicks = 0;
  int cancelClicks = 0;
  int otherClicks = 0;
  ok.setOnClick([&](Control&, const EventArgs&) { ++okClicks; });
  cancel.setOnClick([&](Control&, const EventArgs&) { ++cancelClicks; });
  other.setOnClick([&](Control&, const EventArgs&) { ++otherClicks; });
  form.show();

  // The key goes straight to `target`, whichever control has the focus; the last three fields are
  // the clicks expected on each button.
  struct Case {
    const char* what;
    QWidget* target;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int ok;
    int cancel;
    int other;
  };
  // Return is kept by the multi-line box and by a button that is not the accept button, which
  // presses itself. The keypad's modifier must not hinder Enter, while Ctrl must.
  const std::vector<Case> cases = {
      {"Return in the rich text box", rich.widget(), Qt::Key_Return, Qt::NoModifier, 0, 0, 0},
      {"Esc in the rich text box", rich.widget(), Qt::Key_Escape, Qt::NoModifier, 0, 1, 0},
      {"Return on the check box", check.widget(), Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
      {"keypad Enter on the check box", check.widget(), Qt::Key_Enter, Qt::KeypadModifier, 1, 0, 0},
      {"Esc on the check box", check.widget(), Qt::Key_Escape, Qt::NoModifier, 0, 1, 0},
      {"Ctrl+Return on the check box", check.widget(), Qt::Key_Return, Qt::ControlModifier, 0, 0,
       0},
      {"Return in a single-line box", singleLine.widget(), Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
      {"Return on the form itself", form.widget(), Qt::Key_Return, Qt::NoModifier, 1, 0, 0},
      {"Return on another button", other.widget(), Qt::Key_Return, Qt::NoModifier, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // The counters are shared by all rows, so they start again from zero in each.
    okClicks = cancelClicks = otherClicks = 0;
    QTest::keyClick(c.target, c.key, c.modifiers);
    EXPECT_EQ(c.ok, okClicks) << c.what;
    EXPECT_EQ(c.cancel, cancelClicks) << c.what;
    EXPECT_EQ(c.other, otherClicks) << c.what;
  }
  // One row sends Return to this box, so exactly one line feed is expected; Esc adds nothing.
  EXPECT_EQ("\n", rich.text()) << "the rich text box took its Return";
}

TEST(Form, ShowDialogIsModalAndReturnsWhenTheFormCloses) {
  Form dialog;
  CloseGuard guard(dialog);
  bool wasModal = false;
  // Queued before showDialog, which does not return until this has closed the form.
  QTimer::singleShot(0, [&] {
    wasModal = QApplication::activeModalWidget() == dialog.widget();
    dialog.close();
  });
  dialog.showDialog();
  EXPECT_TRUE(wasModal);
  EXPECT_FALSE(dialog.visible());
  // The modality must be gone after closing, or the form would go on blocking other windows when
  // shown again.
  EXPECT_EQ(nullptr, QApplication::activeModalWidget());

  // Shown again, and closed this time with the close box of its frame.
  QTimer::singleShot(0, [&] { dialog.widget()->windowHandle()->close(); });
  dialog.showDialog();
  EXPECT_FALSE(dialog.visible());
}

TEST(Form, ShowDialogOpensOverTheWindowItIsOpenedFrom) {
  Form opener;
  opener.show();
  // The opener is found as the active window, so the rest means nothing unless activation
  // succeeded.
  ASSERT_TRUE(activateForTyping(opener));
  Form dialog;
  Form inner;
  CloseGuard guard(dialog);
  CloseGuard innerGuard(inner);
  QWindow* dialogParent = nullptr;
  QWindow* innerParent = nullptr;
  // Runs in the loop of `dialog`. The inner timer is queued before inner.showDialog() blocks and
  // fires in that second loop, where it closes `inner`; only then does control come back here to
  // close `dialog`.
  QTimer::singleShot(0, [&] {
    // Read while the dialog is up, because the link to the opener is removed once it closes.
    dialogParent = dialog.widget()->windowHandle()->transientParent();
    // A dialog opened while the dialog is up opens over that one.
    QTimer::singleShot(0, [&] {
      innerParent = inner.widget()->windowHandle()->transientParent();
      inner.close();
    });
    inner.showDialog();
    dialog.close();
  });
  dialog.showDialog();
  EXPECT_EQ(opener.widget()->windowHandle(), dialogParent);
  EXPECT_EQ(dialog.widget()->windowHandle(), innerParent);

  // Closed, it is a window of its own again.
  EXPECT_EQ(nullptr, dialog.widget()->windowHandle()->transientParent());
  // A plain show does not tie the window to an opener, even though showDialog did so before.
  dialog.show();
  EXPECT_EQ(nullptr, dialog.widget()->windowHandle()->transientParent());
  dialog.close();
}

TEST(Form, TabFollowsTheContainersInTheOrderTheirControlsWereAdded) {
  // Added to their containers in an order of their own, as the main window
  // adds its check box before the last button of a panel above it.
  Form form;
  Label label;
  RichTextBox rich;
  Panel first;
  Panel second;
  Panel filledFirst;
  Button a;
  Button b;
  Button c;
  Button d;
  CheckBox check;
  TextBox single;
  // `c` joins `second` after the check box joined the form, yet comes before it, as its panel was
  // added earlier. `d` enters its panel before that panel joins the form and so comes last. The
  // label takes no focus and is passed over.
  form.addControl(label);
  form.addControl(rich);
  form.addControl(first);
  first.addControl(a);
  form.addControl(second);
  second.addControl(b);
  form.addControl(check);
  second.addControl(c);
  form.addControl(single);
  filledFirst.addControl(d);
  form.addControl(filledFirst);
  form.show();
  ASSERT_TRUE(activateForTyping(form));

  // Starts and ends with `rich`, so that the step from the last control round to the first is
  // covered in both directions.
  const std::vector<std::pair<const char*, Control*>> order = {
      {"rich", &rich},   {"a", &a},           {"b", &b}, {"c", &c},
      {"check", &check}, {"single", &single}, {"d", &d}, {"rich", &rich}};
  focus(rich);
  for (std::size_t i = 1; i < order.size(); ++i) {
    pressKey(form, Key::Tab);
    EXPECT_TRUE(hasFocus(*order[i].second)) << "Tab from " << order[i - 1].first;
  }
  // The index is unsigned; stopping at 1 keeps i - 1 within the list.
  for (std::size_t i = order.size() - 1; i > 0; --i) {
    pressKey(form, Key::ShiftTab);
    EXPECT_TRUE(hasFocus(*order[i - 1].second)) << "Shift+Tab from " << order[i].first;
  }
  // Tab moved the focus out of both text boxes without leaving a character in them.
  EXPECT_EQ("", rich.text());
  EXPECT_EQ("", single.text());
}

TEST(Form, TheCloseHandlerRunsForEveryWayOfClosingBehindTheGuard) {
  testing_support::ScopedResponder responder;
  // One answer is enough, as only the second of the two closings throws.
  responder.expect("Continue");
  Form dialog;
  CloseGuard guard(dialog);
  int closes = 0;
  dialog.setOnClosed([&] {
    ++closes;
    // The failure must end in the error dialog and still let the window close, otherwise the
    // second showDialog would not return.
    if (closes == 2) throw platform::Exception("close failed");
  });
  QTimer::singleShot(0, [&] { dialog.close(); });
  dialog.showDialog();
  EXPECT_EQ(1, closes);
  QTimer::singleShot(0, [&] { dialog.widget()->windowHandle()->close(); });
  dialog.showDialog();
  EXPECT_EQ(2, closes) << "the close box";
  ASSERT_EQ(1u, responder.requests().size());
  EXPECT_EQ("close failed", responder.requests()[0].text);
}

TEST(Form, ClosingAFormNeverShownChangesNothing) {
  Form dialog;
  Form neverShown;
  CloseGuard guard(dialog);
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    neverShown.close();
    // The check waits for another timer, giving the dialog's loop the chance to end if closing the
    // other form had wrongly stopped it.
    QTimer::singleShot(0, [&] {
      stillOpen = dialog.visible();
      dialog.close();
    });
  });
  dialog.showDialog();
  EXPECT_TRUE(stillOpen) << "the dialog's loop went on";
  EXPECT_FALSE(neverShown.visible());
}

TEST(Control, FormAndControlsMayGoInEitherOrder) {
  {
    // Fields of a derived window go before its Form base.
    struct Window : Form {
      Panel panel;
      Button button;
      Window() {
        addControl(panel);
        panel.addControl(button);
      }
    };
    Window window;
    window.show();
  }
  // Lives longer than the form below, the reverse of the order above.
  auto label = std::make_unique<Label>();
  {
    Form form;
    form.addControl(*label);
    form.show();
    EXPECT_TRUE(label->widget()->isVisible());
  }
  // Qt deletes child widgets with their parent, so the label's widget must have been released from
  // the form before that; it is then hidden but still usable.
  EXPECT_FALSE(label->widget()->isVisible()) << "left behind by its form";
  label->setText("still here");
  EXPECT_EQ("still here", label->text());
}

}  // namespace
}  // namespace platform::toolkit
