/*
 * Keeps one process-wide opener, which setOpener replaces and open calls.
 */
#include "Market/CustomClasses/SecuritySearch.h"

#include "Foundation/Log.h"

namespace {

std::function<void()>& lentOpener() {
    static std::function<void()> opener;
    return opener;
}

} // namespace

void SecuritySearch::setOpener(std::function<void()> opener) {
    lentOpener() = std::move(opener);
}

void SecuritySearch::open() {
    // A copy, so an opener that replaces or clears the lent one while it runs stays alive until it
    // returns.
    const std::function<void()> opener = lentOpener();
    if (!opener) {
        hylog("security search: no screen manager to open it");
        return;
    }
    opener();
}
