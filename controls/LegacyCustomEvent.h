#pragma once
#include <QEvent>

// Qt 3's custom event: an event number (1000 and above) and a pointer to data of the poster's choice,
// which the receiver reads and the event does not own.
class LegacyCustomEvent : public QEvent
{
public:
  LegacyCustomEvent(int type, void* data = nullptr);
  ~LegacyCustomEvent() override;
  LegacyCustomEvent* clone() const override;

  void* data() const;
  void setData(void* data);

protected:
  LegacyCustomEvent(LegacyCustomEvent const& other);

private:
  void* m_data;
};
