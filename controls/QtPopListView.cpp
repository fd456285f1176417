#include "controls/QtPopListView.h"

#include "controls/LegacyHeader.h"
#include "controls/ListViewRows.h"
#include "controls/QtListViewCombo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

QtPopListView::QtPopListView(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : LegacyListView(parent, name)
  , m_popupHeight(300)
  , m_owner(qobject_cast<QtListViewCombo*>(parent))
{
  setWindowFlags(flags);
  setFrameShape(QFrame::WinPanel);
  setFrameShadow(QFrame::Raised);
  setLineWidth(1);
  setMidLineWidth(1);
  setShowSortIndicator(true);
  setItemMargin(0);
  setRootIsDecorated(true);
  setResizeMode(NoColumn);
  connect(this, qOverload<LegacyListViewItem*>(&LegacyListView::clicked), this, &QtPopListView::itemClicked);
  addColumn(QStringLiteral("Folders"), -1);
  header()->hide();
}

QtPopListView::~QtPopListView() = default;

void QtPopListView::show(QWidget* button, char const* path, int x, int y, int width)
{
  // The pop-up's own area at (x, y), whatever frame a platform gives it.
  setGeometry(x, y, width, m_popupHeight);
  m_firstRelease = false;
  m_button = button;
  selectItem(path);
  setFocus(Qt::PopupFocusReason);
  QWidget::show();
}

QString QtPopListView::getPathForItem(LegacyListViewItem const* item) const
{
  return ListViewRows::PathOf(item);
}

LegacyListViewItem* QtPopListView::findChildItem(char const* name, LegacyListViewItem* parent) const
{
  QString const wanted = QString::fromUtf8(name);
  if (parent)
    return ListViewRows::ChildWithText(parent, wanted, 0);
  return findItem(wanted, 0, ExactMatch | CaseSensitive);
}

void QtPopListView::selectItem(char const* path)
{
  QString const wanted = QString::fromUtf8(path);
  LegacyListViewItem* item = nullptr;
  if (!wanted.isEmpty()) {
    for (QString const& name : wanted.split(QLatin1Char('~'))) {
      item = findChildItem(name.toUtf8().constData(), item);
      if (!item)
        break;
    }
  }
  if (item) {
    setSelected(item, true);
    ensureItemVisible(item);
  } else if (LegacyListViewItem* first = firstChild()) {
    setSelected(first, true);
  }
}

void QtPopListView::itemClicked(LegacyListViewItem* item)
{
  if (!item)
    return;
  QByteArray const path = getPathForItem(item).toUtf8();
  close();
  if (m_owner)
    m_owner->setResultedPath(path.constData());
}

void QtPopListView::released(QPointF const& globalPosition)
{
  bool const outside = !rect().contains(mapFromGlobal(globalPosition).toPoint());
  if (outside && m_firstRelease)
    close();
  m_firstRelease = true;
}

bool QtPopListView::event(QEvent* event)
{
  // While the pop-up is open, releases outside it come to the pop-up itself (those inside come to its
  // viewport).
  if (event->type() == QEvent::MouseButtonRelease) {
    released(static_cast<QMouseEvent*>(event)->globalPosition());
    event->accept();
    return true;
  }
  return LegacyListView::event(event);
}

void QtPopListView::mouseReleaseEvent(QMouseEvent* event)
{
  released(event->globalPosition());
  event->accept();
  LegacyListView::mouseReleaseEvent(event);
}

void QtPopListView::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Escape) {
    close();
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (LegacyListViewItem* item = currentItem()) {
      QByteArray const path = getPathForItem(item).toUtf8();
      QPointer<QtPopListView> const guard(this);
      if (m_owner)
        m_owner->setResultedPath(path.constData());
      if (!guard)
        return;
      close();
    }
  }
  LegacyListView::keyPressEvent(event);
}

void QtPopListView::closeEvent(QCloseEvent* event)
{
  event->accept();
  // The pop-up took the mouse while the button was down: the button hears of a release, so that it does
  // not stay pressed.
  if (m_button) {
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), m_button->mapToGlobal(QPointF(0, 0)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_button, &release);
  }
}
