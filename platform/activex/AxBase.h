#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class AxControl;
class AxObject;
class QObject;

// The container's call surface shared by AxObject and AxWidget: the control (made by class
// identifier, or handed in as an object of another control), dynamic calls by method text, sub-objects
// and properties. Without a control every call gives an empty value. A control's failure is reported
// through the owner's exception signal and the call gives an empty value.
class AxBase
{
public:
  AxBase(AxBase const&) = delete;
  AxBase& operator=(AxBase const&) = delete;

  // Makes the control of that class identifier, replacing the one held; false (and no control) for an
  // unknown one. The same identifier again keeps the control held.
  bool setControl(QString const& classId);
  QString control() const { return mClassId; }
  bool isNull() const { return !mControl; }
  void clear();

  // method: "Name", "Name(type, type)" (normalised as Qt does, values taken from v1... as the types
  // need) or "Name(1, \"text\")" with the values written in the text.
  QVariant dynamicCall(char const* method, QVariant const& v1 = QVariant(), QVariant const& v2 = QVariant(),
                       QVariant const& v3 = QVariant(), QVariant const& v4 = QVariant(),
                       QVariant const& v5 = QVariant(), QVariant const& v6 = QVariant(),
                       QVariant const& v7 = QVariant(), QVariant const& v8 = QVariant());
  // The control's object of that name as a child of this container, which it lives as long as; its
  // failures are reported by this container too while it is its child. Null when the control gives none.
  AxObject* querySubObject(char const* name, QVariant const& v1 = QVariant(), QVariant const& v2 = QVariant(),
                           QVariant const& v3 = QVariant(), QVariant const& v4 = QVariant(),
                           QVariant const& v5 = QVariant(), QVariant const& v6 = QVariant(),
                           QVariant const& v7 = QVariant(), QVariant const& v8 = QVariant());
  QVariant property(char const* name) const;
  bool setProperty(char const* name, QVariant const& value);
  // The control's property names, in its meta-object's order; empty without a control.
  QList<QByteArray> propertyNames() const;
  // Detaches a sub-object from this container so that it outlives it; the caller owns it then.
  // Nothing for an object that is not this container's child.
  void removeChild(QObject* child);
  // From now on the control's events reach reportEvent (a container hears them only once asked).
  void listen();
  // A sub-object's failure, reported by this container too while the sub-object is its child.
  void relayException(int code, QString const& source, QString const& description, QString const& helpFile);

protected:
  explicit AxBase(QObject* self);
  AxBase(QObject* self, std::shared_ptr<AxControl> control);
  virtual ~AxBase();

  virtual void reportException(int code, QString const& source, QString const& description,
                               QString const& helpFile) = 0;
  // A new control was set (or none); a widget shows its view.
  virtual void controlChanged() {}
  // One of the control's events, by its normalised signature; values passed by reference may be set.
  virtual void reportEvent(QString const& signature, QVariantList& values);
  std::shared_ptr<AxControl> const& heldControl() const { return mControl; }

private:
  template <typename Call>
  QVariant guarded(Call call) const;
  void hearControl();
  void stopHearing();

  QObject* mSelf;
  QString mClassId;
  std::shared_ptr<AxControl> mControl;
  int mSink = 0;
  bool mListening = false;
};
