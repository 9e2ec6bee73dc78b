/*
 * Plays the registration service: a client registers a mobile number, then sends the number with
 * the verification code and gets a user id back. Both steps work on one Registry, held in memory
 * and shared by their handlers, so a number has to be registered before it can be verified.
 * Recommending the client to friends checks the numbers sent and stores nothing. Results go out as
 * a single byte, followed by the user id when verification succeeds.
 */
#include "quote-server/answers/RegistrationAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/RequestCursor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr int32_t kFirstUserId = 20001;
constexpr int kMaxAttempts = 3;

// The values are sent as they stand in the reply's result byte, so renumbering them changes the
// protocol.
enum RegResult : int8_t { kCodeSent = 0, kWrongNumber = 1, kRegError = 2 };
enum ValidResult : int8_t {
    kBound = 0,
    kWrongCode = 1,
    kNotRegistered = 2,
    kTooManyAttempts = 3,
    kNumberNotCorrect = 4,
    kValidError = 5
};
enum RecommendResult : int8_t { kRecommended = 0, kWrongFriendNumber = 1, kRecommendError = 3 };

bool isMobileNumber(const std::string& number)
{
    return number.size() == 11 && number[0] == '1' &&
        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The numbers registered with this server, with their user ids and wrong codes so far.
class Registry {
public:
    int8_t registerNumber(const std::vector<uint8_t>& body)
    {
        RequestCursor request(body);
        const std::string number = request.text();
        // Tested before the number itself, so a body cut short is reported as an error and not as
        // a wrong number.
        if (!request.ok())
            return kRegError;
        if (!isMobileNumber(number))
            return kWrongNumber;
        const std::lock_guard lock(mutex_);
        // The id comes from the size before insertion, giving 20001, 20002 and so on; entries are
        // not erased, so ids stay unique. For a number already present try_emplace changes
        // nothing, so registering again keeps both the id and the count of wrong codes.
        numbers_.try_emplace(number, Entry{kFirstUserId + int32_t(numbers_.size()), 0});
        return kCodeSent;
    }

    // The result, and the user id of a bound number.
    std::pair<int8_t, int32_t> verify(const std::vector<uint8_t>& body)
    {
        RequestCursor request(body);
        const int32_t code = request.i32();
        const std::string number = request.text();
        if (!request.ok())
            return {kValidError, 0};
        if (!isMobileNumber(number))
            return {kNumberNotCorrect, 0};
        // Held from the lookup to the return, so the count is tested and raised as one step.
        const std::lock_guard lock(mutex_);
        const auto found = numbers_.find(number);
        if (found == numbers_.end())
            return {kNotRegistered, 0};
        Entry& entry = found->second;
        // Tested before the code is compared: after three wrong codes even the right one is
        // refused. A correct code does not reset the count.
        if (entry.wrongCodes >= kMaxAttempts)
            return {kTooManyAttempts, 0};
        if (code != kVerificationCode) {
            ++entry.wrongCodes;
            return {kWrongCode, 0};
        }
        return {kBound, entry.userId};
    }

private:
    struct Entry {
        int32_t userId;
        int wrongCodes;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> numbers_;
};

int8_t recommend(const std::vector<uint8_t>& body)
{
    RequestCursor request(body);
    request.text();  // the user name; the client sends none
    const uint16_t count = request.u16();
    bool allNumbers = count > 0;
    // isMobileNumber stands left of && so that text() runs for each entry even after a bad number;
    // otherwise the cursor would stop advancing and a body cut short later would go unnoticed. The
    // ok() test ends the loop at the first missing field, however large the count.
    for (uint16_t i = 0; i < count && request.ok(); ++i)
        allNumbers = isMobileNumber(request.text()) && allNumbers;
    if (!request.ok())
        return kRecommendError;
    // A count of 0 leaves allNumbers false and so gives kWrongFriendNumber.
    return allNumbers ? kRecommended : kWrongFriendNumber;
}

QuoteServer::Handler resultOf(std::function<int8_t(const std::vector<uint8_t>&)> decide)
{
    return [decide = std::move(decide)](const QuoteRequest& request) {
        AnswerBody body;
        body.i8(decide(request.body));
        return std::vector{QuoteReply::answer(request, body.bytes())};
    };
}

}  // namespace

void installRegistrationAnswers(QuoteServer& server)
{
    // Both handlers hold a share of the registry, which keeps it alive after this function
    // returns.
    const auto registry = std::make_shared<Registry>();
    server.setHandler(MessageType::kUserReg, resultOf([registry](const std::vector<uint8_t>& body) {
        return registry->registerNumber(body);
    }));
    server.setHandler(MessageType::kValidReg, [registry](const QuoteRequest& request) {
        const auto [result, userId] = registry->verify(request.body);
        AnswerBody body;
        body.i8(result);
        // Any other result is a body of one byte.
        if (result == kBound)
            body.i32(userId);
        return std::vector{QuoteReply::answer(request, body.bytes())};
    });
    server.setHandler(MessageType::kMobilePhone, resultOf(recommend));
}
