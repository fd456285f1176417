#pragma once
// What the editor's tests share: page files written in a folder of the test's own, and the boxes
// of the editor answered on screen (each one saved as a screenshot) in the member's place.
#include "platform/modal/ModalQuestion.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QImage>
#include <QMessageBox>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The application, made before the widgets of a fixture that derives from this first.
struct WidgetApplication
{
  WidgetApplication() { ensureWidgetApplication(); }
};

// A BMP page of that size: white, a black frame and the text in the middle.
inline std::string writePage(std::string const& name, QSize size, QString const& text = QString())
{
  static std::string const folder = TestFolder::make("pages");
  QImage page(size, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(page.rect().adjusted(0, 0, -1, -1));
  QFont font = painter.font();
  font.setPixelSize(std::max(8, size.height() / 6));
  painter.setFont(font);
  painter.drawText(page.rect(), Qt::AlignCenter, text.isEmpty() ? QString::fromStdString(name) : text);
  painter.end();
  std::string path = folder + "/" + name + ".bmp";
  EXPECT_TRUE(page.save(QString::fromStdString(path), "BMP")) << path;
  return path;
}

// A drag with the left button from one point of the widget to another (QTest takes the point
// (0, 0) for the widget's centre, so the events are made here).
inline void dragMouse(QWidget* target, QPoint from, QPoint to)
{
  struct Step
  {
    QEvent::Type type;
    QPoint at;
    Qt::MouseButton button;
    Qt::MouseButtons held;
  };
  for (Step step : {Step{QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton},
                    Step{QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton},
                    Step{QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton}})
  {
    QMouseEvent event(step.type, step.at, target->mapToGlobal(step.at), step.button, step.held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

// The boxes asked, in order: caption and text; each is answered by clicking the next button text of
// `answers` (the box's own default when they run out) after a screenshot named after its caption.
class BoxAnswers
{
public:
  explicit BoxAnswers(std::vector<QString> buttons = {}) : answers(std::move(buttons))
  {
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      auto box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_TRUE(box);
      captions.push_back(box->windowTitle());
      texts.push_back(box->text());
      saveScreenshot(*box, ("box-" + box->windowTitle()).toStdString());
      QAbstractButton* chosen = box->defaultButton();
      // A box without a default gets its first button.
      if (!chosen && !box->buttons().isEmpty())
        chosen = box->buttons().first();
      if (next < answers.size())
        for (QAbstractButton* button : box->buttons())
          if (button->text() == answers[next])
            chosen = button;
      ++next;
      ASSERT_TRUE(chosen);
      chosen->click();
    });
  }
  ~BoxAnswers() { ModalQuestion::SetDialogAnswerer(nullptr); }

  std::vector<QString> captions;
  std::vector<QString> texts;

private:
  std::vector<QString> answers;
  size_t next = 0;
};
