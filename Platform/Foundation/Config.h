#pragma once

#include <map>
#include <string>
#include <vector>

// Deployment settings: the scheduling servers, web hosts (own, portal and store), signing salt,
// password cipher key, telephone numbers and the about page's addresses and notices. Each value comes from, last one winning:
// the built-in default, Resources/config.plist, the environment (HONGYUE_ and the key in upper
// snake case, e.g. HONGYUE_SCHEDULING_SERVERS) and a command-line flag (--scheduling-servers).
// Lists are comma-separated in the environment and on the command line; in config.plist each
// key takes one type of value, and a value of another type is not converted but reported
// (`mistyped`), the key keeping its default.
class Config {
public:
    // The form of a key's value: one text (a <string> in the file), a whole number (an
    // <integer>) or a list (an <array> of <string>s).
    enum class Form { Text, Number, List };

    // Keys, as written in config.plist.
    static constexpr const char* SchedulingServers = "SchedulingServers";  // 4 addresses
    static constexpr const char* SchedulingPort = "SchedulingPort";
    static constexpr const char* NewsHost = "NewsHost";
    static constexpr const char* CommunityHost = "CommunityHost";
    static constexpr const char* PaymentHost = "PaymentHost";
    // Hosts whose pages leave for the system browser: the portals' root pages, and the store's
    // links (addresses naming "itunes"). Empty unless a deployment names them.
    static constexpr const char* PortalHosts = "PortalHosts";
    static constexpr const char* StoreHosts = "StoreHosts";
    static constexpr const char* PageSignSalt = "PageSignSalt";            // 14 characters
    static constexpr const char* PasswordCipherKey = "PasswordCipherKey";  // 10 ASCII characters
    static constexpr const char* ServiceTelephone = "ServiceTelephone";
    // The about page: the cooperation hotline, the download and home pages, the postal address
    // and the rights notice (two lines each).
    static constexpr const char* CooperationTelephone = "CooperationTelephone";
    static constexpr const char* DownloadPage = "DownloadPage";
    static constexpr const char* HomePage = "HomePage";
    static constexpr const char* PostalAddress = "PostalAddress";
    static constexpr const char* RightsNotice = "RightsNotice";

    static Config& Instance();

    // Rebuilds the values from the defaults, the file, the environment and the flags
    // (flag name without "--" -> value). Empty when the file is readable or missing (the
    // built-in values then stand); else one line naming the file and what is wrong with it (not
    // a property list, no dictionary, a key that is no setting), and none of its values is used.
    std::string load(
        const std::string& configPlistPath, const std::map<std::string, std::string>& flags);
    // Back to the built-in defaults (tests).
    void reset();

    // Where the key's value came from, for a message about it: "--scheduling-port",
    // "HONGYUE_SCHEDULING_PORT in the environment", "SchedulingPort in PATH" or "the built-in
    // default".
    std::string origin(const std::string& key) const;
    // What config.plist gave the key when that was not of the key's form ("a boolean", "an
    // array holding a number"), as long as no variable or flag replaced it; empty otherwise.
    std::string mistyped(const std::string& key) const;

    std::string string(const std::string& key) const;
    std::vector<std::string> list(const std::string& key) const;
    int integer(const std::string& key) const;
    void set(const std::string& key, std::vector<std::string> values);

    // "SchedulingServers" -> "scheduling-servers" / "HONGYUE_SCHEDULING_SERVERS".
    static std::string flagName(const std::string& key);
    static std::string environmentName(const std::string& key);
    static const std::vector<std::string>& keys();
    static Form form(const std::string& key);

private:
    Config();
    // Takes the file's values; empty when it is missing or every key in it is a setting, else
    // why it cannot be used.
    std::string readFile(const std::string& path);
    std::map<std::string, std::vector<std::string>> values_;
    std::map<std::string, std::string> origins_;
    std::map<std::string, std::string> mistyped_;
};
