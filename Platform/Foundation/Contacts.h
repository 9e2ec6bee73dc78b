#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One number or address of a person, told apart from the others by its identifier.
struct ContactValue {
    int identifier = 0;
    std::string label;  // "mobile", "home", "work" ... as the card types it; may be empty
    std::string value;
    bool operator==(const ContactValue&) const = default;
};

struct ContactPerson {
    std::string name;
    std::vector<ContactValue> phones;
    std::vector<ContactValue> emails;
    std::string birthday;  // as the card writes it, "yyyy-MM-dd" for most
    bool operator==(const ContactPerson&) const = default;
};

// The device's address book, read from a vCard file (--contacts FILE; none by default); a card
// without a name is left out.
class Contacts {
public:
    static constexpr size_t kMaxFileBytes = 4 << 20;
    static constexpr size_t kMaxPeople = 5000;

    static Contacts& shared();

    // Empty when the file gave the book; else why it cannot (unreadable, too large, no card
    // with a name), the book then empty.
    std::string load(const std::string& path);
    void setPeople(std::vector<ContactPerson> people) { people_ = std::move(people); }
    const std::vector<ContactPerson>& people() const { return people_; }

    // The cards of a vCard text (versions 2.1, 3.0 and 4.0: folded lines, TYPE parameters).
    static std::vector<ContactPerson> parse(std::string_view text);
    // The value with the identifier, none when the person has no such value.
    static std::optional<std::string> valueWithIdentifier(
        const std::vector<ContactValue>& values, int identifier);

private:
    std::vector<ContactPerson> people_;
};
