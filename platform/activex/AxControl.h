#pragma once
#include <QByteArray>
#include <QVariant>
#include <QVariantList>

#include <QList>

#include <functional>
#include <memory>
#include <vector>

struct IDispatch;
class QWidget;

// One automation control, or one object of a control, as the container drives it. A member the
// control lacks gives an invalid QVariant (or a null sub-object) and changes nothing; a failed call
// throws AxControlError.
class AxControl : public std::enable_shared_from_this<AxControl>
{
public:
  AxControl();
  AxControl(AxControl const&) = delete;
  AxControl& operator=(AxControl const&) = delete;
  virtual ~AxControl();

  // name: the method's name; signature: its normalised text "Name(type,type)", or empty when the
  // values were written in the method text itself.
  virtual QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) = 0;
  virtual std::shared_ptr<AxControl> subObject(QByteArray const& name, QVariantList const& values);
  virtual QVariant property(QByteArray const& name);
  virtual bool setProperty(QByteArray const& name, QVariant const& value);
  // The names of the control's properties in the order of its meta-object, inherited ones first.
  virtual QList<QByteArray> propertyNames();
  // What the control shows inside its host widget; null for a control that shows nothing.
  virtual QWidget* createView(QWidget* host);

  // Who hears the control's events: the event's normalised signature ("ItemAdd(IDispatch*)") and its
  // values, which a sink may change where the signature passes them by reference ("bool&").
  using EventSink = std::function<void(QByteArray const& signature, QVariantList& values)>;
  // A handle for removeEventSink.
  int addEventSink(EventSink sink);
  void removeEventSink(int handle);
  // Hands the event to every sink; a sink removed by an earlier one is not called.
  void fireEvent(char const* signature, QVariantList& values);

  // The control as the container hands it out in a value place (an event's "IDispatch*"), the same
  // pointer for the control's life.
  IDispatch* dispatch();
  // The control behind a pointer that dispatch gave, while it lives in a shared pointer; null for
  // any other pointer.
  static std::shared_ptr<AxControl> FromDispatch(IDispatch const* dispatch);

private:
  struct Sink
  {
    int handle;
    std::shared_ptr<EventSink> call;
  };
  std::vector<Sink> mSinks;
  int mNextSink = 1;
  std::unique_ptr<IDispatch> mDispatch;
};
