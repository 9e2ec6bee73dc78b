#pragma once

#include "support/EngineInternals.h"

#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextFamily.h"
#include "Market/DataProvider/StoredLists/SettingsFamily.h"

// The message families' state as tests set it, for the few tests that include this header.
inline ExchangeRateState& EngineInternals::exchangeRates(DataEngine& e)
{
    return e.exchangeRates_->state_;
}

inline AccountState& EngineInternals::account(DataEngine& e)
{
    return e.account_->state_;
}

inline ServiceTextState& EngineInternals::serviceTexts(DataEngine& e)
{
    return e.serviceTexts_->state_;
}

inline SettingsState& EngineInternals::settings(DataEngine& e)
{
    return e.settings_->state_;
}
