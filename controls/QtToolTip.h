#pragma once
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// The tool tip of one rectangle of a widget, whose text may be registered and shown again.
class QtToolTip : public QObject
{
public:
  explicit QtToolTip(QWidget* widget);
  ~QtToolTip() override;

  // Keeps the rectangle when it is valid (left <= right and top <= bottom); an invalid one changes
  // nothing.
  void setRect(QRect const& rect);
  QRect rect() const;
  // Registers the text for a rectangle of the widget: it shows, as written, when the pointer rests
  // there.
  void addTip(QRect const& rect, QString const& text);
  // Registers rich text that the caller built, each outside part escaped, shown formatted.
  void addBuiltTip(QRect const& rect, QString const& html);
  // Forgets every text registered for the widget, so that rows that moved are registered anew.
  void removeTips();
  // The text registered for the widget at a point; a null string when none.
  static QString TextFor(QWidget* widget, QPoint const& point);

  // Asked when the pointer rests elsewhere on the widget: shows the text registered at the kept
  // rectangle, for that rectangle, and registers it again. The position does not matter.
  virtual void maybeTip(QPoint const& position);

protected:
  bool eventFilter(QObject* object, QEvent* event) override;

private:
  void registerTip(QRect const& rect, QString const& text, bool built);

  QWidget* m_widget;
  QRect m_rect;
};
