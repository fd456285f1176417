#include "binder/data/BinderStatsMsg.h"

REFRESH_MESSAGE_WITH_CALLBACK(BinderStatsMsg, MbinderStatsCB)

char const* const BinderStatsMsg::kMsg = "Msg";
