#pragma once
#include <QTextBrowser>

// The body of a message being read: a read-only rich-text view that reports a clicked link by its
// address (linkClicked) and stays on the message, so that the reader decides where the link leads.
class ReadBodyBrowser : public QTextBrowser
{
  Q_OBJECT

public:
  explicit ReadBodyBrowser(QWidget* parent = nullptr, char const* name = nullptr);
  ~ReadBodyBrowser() override;

signals:
  void linkClicked(QString const& link);
};
