#pragma once

class QuoteServer;

// The stock pools of the plausible market: the configuration of three pools with their
// sub-pools (2949), a page of one sub-pool's members (2950), a page of the pools each pooled
// share belongs to, with its minute or day points when asked (2951), the newest entry (2952)
// and the SMS alert setting (2953), accepted for any mask of the three pools.
void installStockPoolAnswers(QuoteServer& server);
