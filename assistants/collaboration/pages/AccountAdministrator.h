#pragma once

// The workflow inbox runs and its account information names the member an administrator of the
// account; false while the information has not arrived.
bool isAccountAdministrator();
