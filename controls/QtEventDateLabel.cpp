#include "controls/QtEventDateLabel.h"
#include "controls/QtEventDate.h"
#include "controls/QtMIMEfactory.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

char const* const QtEventDateLabel::kDateLabelSizeFormatter = "26";

QtEventDateLabel::QtEventDateLabel(QString const& text, QWidget* parent, char const* name)
  : QPushButton(text, parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
}

QtEventDateLabel::~QtEventDateLabel() = default;

void QtEventDateLabel::displayMenu()
{
  if (!mMenu)
  {
    mMenu = new QMenu(this);
    mMenu->setObjectName(QStringLiteral("Event Date Label Menu"));
    QAction* action = mMenu->addAction(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("newTask.png"))),
                                       QStringLiteral("New Event On This Day"));
    connect(action, &QAction::triggered, this, &QtEventDateLabel::newEvent);
  }
  mMenu->popup(QCursor::pos());
}

void QtEventDateLabel::newEvent()
{
  if (auto* cell = qobject_cast<QtEventDate*>(parentWidget()))
    cell->addEventToThisDay();
}

void QtEventDateLabel::mousePressEvent(QMouseEvent* event)
{
  if (text().isEmpty())
    return;
  if (event->button() == Qt::LeftButton)
  {
    int day = 0;
    for (QChar c : text())
    {
      if (!c.isDigit())
        break;
      day = day * 10 + c.digitValue();
    }
    emit gotoDay(day);
  }
  else if (event->button() == Qt::RightButton)
    displayMenu();
}

void QtEventDateLabel::enterEvent(QEnterEvent* event)
{
  if (!text().isEmpty())
    setCursor(Qt::PointingHandCursor);
  setDefault(true);
  QPushButton::enterEvent(event);
}

void QtEventDateLabel::leaveEvent(QEvent* event)
{
  if (!text().isEmpty())
    setCursor(Qt::ArrowCursor);
  setDefault(false);
  QPushButton::leaveEvent(event);
}
