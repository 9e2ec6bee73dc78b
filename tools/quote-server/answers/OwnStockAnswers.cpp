/*
 * Keeps users' lists of stock codes in memory and answers the requests that read or replace them.
 * The list handlers unpack their fields in order with a cursor, work out whose list is meant and
 * pass on to one store, which they share and which one mutex guards. For an account upload the
 * store itself reads the codes from the same cursor, so the fields before them must already have
 * been read. Two further services answer with a fixed body.
 */
#include "quote-server/answers/OwnStockAnswers.h"

#include "Protocol/MessageType.h"
#include "quote-server/QuoteServer.h"
#include "quote-server/answers/AnswerBody.h"
#include "quote-server/answers/RequestCursor.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int8_t kDone = 0;
constexpr int8_t kRefused = 1;
constexpr int8_t kCrmListFollows = 1;

enum Operation : uint8_t { kDownload = 0, kUpload = 1, kSynchronise = 2 };

using Codes = std::vector<std::string>;

// A count, then as many codes; nothing when the request is cut short.
std::optional<Codes> readCodes(RequestCursor& request)
{
    const uint16_t count = request.u16();
    Codes codes;
    // A failed read ends the loop, so a large count in a short request does not run on for up to
    // 65535 turns.
    for (uint16_t i = 0; i < count && request.ok(); ++i)
        codes.push_back(request.text());
    // A partly read list is dropped whole and so cannot replace a complete one.
    if (!request.ok())
        return std::nullopt;
    return codes;
}

void writeCodes(AnswerBody& body, const Codes& codes)
{
    body.i16(int16_t(codes.size()));
    for (const std::string& code : codes)
        body.text(code);
}

// Every account's own stocks and passwords, kept under a key per form of account.
class OwnStockStore {
public:
    // key: the account as the request names it; password: what it must match, when it has one.
    std::vector<uint8_t> answer(uint8_t operation, const std::string& key,
        const std::string& password, RequestCursor& request)
    {
        AnswerBody body;
        std::optional<Codes> uploaded;
        // The codes are read before the lock is taken, so reading one request does not hold up the
        // others.
        if (operation == kUpload)
            uploaded = readCodes(request);
        // Held until the return, because account points into the map and its codes are read or
        // replaced below.
        const std::lock_guard lock(mutex_);
        // find() may create the account, so a request already cut short must not reach it.
        Account* account = request.ok() ? find(key, password) : nullptr;
        if (!account || (operation == kUpload && !uploaded) || operation > kSynchronise)
            return body.i8(kRefused).bytes();
        body.i8(kDone);
        // An upload replaces the whole list, and an empty one clears it. Its answer is the status
        // alone, while the other two operations both add the held list.
        if (operation == kUpload)
            account->codes = std::move(*uploaded);
        else
            writeCodes(body, account->codes);
        return body.bytes();
    }

    // The codes a CRM user sent are kept; the answer lists those held, when there are any.
    std::vector<uint8_t> exchange(const std::string& user, const Codes& sent)
    {
        const std::lock_guard lock(mutex_);
        Codes& held = crmCodes_[user];
        // An empty list leaves the held one as it is, so a user can ask without sending. Any other
        // list replaces it and comes straight back in the answer.
        if (!sent.empty())
            held = sent;
        AnswerBody body;
        if (held.empty())
            return body.i8(kDone).bytes();
        body.i8(kCrmListFollows);
        writeCodes(body, held);
        return body.bytes();
    }

private:
    struct Account {
        std::string password;
        Codes codes;
    };

    Account* find(const std::string& key, const std::string& password)
    {
        if (key.empty())
            return nullptr;
        // try_emplace leaves an existing entry untouched: the first request for a key sets its
        // password, and later ones are compared with it.
        const auto [entry, added] = accounts_.try_emplace(key, Account{password, {}});
        return entry->second.password == password ? &entry->second : nullptr;
    }

    std::mutex mutex_;
    std::map<std::string, Account> accounts_;
    std::map<std::string, Codes> crmCodes_;
};

std::vector<uint8_t> byName(OwnStockStore& store, const std::vector<uint8_t>& bytes)
{
    RequestCursor request(bytes);
    const uint8_t operation = request.u8();
    const std::string password = request.text();
    const std::string name = request.text();
    // The prefix keeps a user named 7 ("name:7") apart from user id 7 ("id:7"). An empty name
    // gives an empty key, which find() refuses.
    return store.answer(
        operation, name.empty() ? std::string() : "name:" + name, password, request);
}

// The number stands in for the password of an account known by its user id.
std::vector<uint8_t> byPhone(OwnStockStore& store, const std::vector<uint8_t>& bytes)
{
    RequestCursor request(bytes);
    const uint8_t operation = request.u8();
    const int32_t userId = request.i32();
    const std::string mobile = request.text();
    const bool named = userId != 0 && !mobile.empty();
    return store.answer(
        operation, named ? "id:" + std::to_string(userId) : std::string(), mobile, request);
}

std::vector<uint8_t> crmExchange(OwnStockStore& store, const std::vector<uint8_t>& bytes)
{
    // The password and the exchange type are read only to move the cursor on; without those reads
    // the count of codes would come from the wrong bytes.
    RequestCursor request(bytes);
    const std::string user = request.text();
    request.text();  // the password
    request.u8();    // the exchange type
    const std::optional<Codes> sent = readCodes(request);
    // A count of zero is still a list and goes on to the store.
    if (!sent || user.empty())
        return AnswerBody().i8(kRefused).bytes();
    return store.exchange(user, *sent);
}

QuoteServer::Handler answerWith(std::vector<uint8_t> body)
{
    // The body is built once, at installation, so each request gets the same bytes whatever it
    // carries.
    return [body = std::move(body)](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, body)};
    };
}

}  // namespace

void installOwnStockAnswers(QuoteServer& server)
{
    // The three list handlers each hold a share of the store, so it outlives this function and
    // they work on the same lists. A second call would start from an empty store.
    const auto store = std::make_shared<OwnStockStore>();
    server.setHandler(MessageType::kSelStockByName, [store](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, byName(*store, request.body))};
    });
    server.setHandler(MessageType::kSelStockByPhone, [store](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, byPhone(*store, request.body))};
    });
    server.setHandler(MessageType::kCrmSelfStock, [store](const QuoteRequest& request) {
        return std::vector{QuoteReply::answer(request, crmExchange(*store, request.body))};
    });
    server.setHandler(MessageType::kComService,
        answerWith(AnswerBody().text("您的客服专员: 李敏, 工作日 9:00-17:00").bytes()));
    server.setHandler(
        MessageType::kComPws, answerWith(AnswerBody().i8(kDone).text("通讯密码已更新").bytes()));
}
