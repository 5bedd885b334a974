#pragma once
#include <climits>
#include <optional>
#include <string>
#include <string_view>

// The records of the configuration-server link. Each travels as its compact JSON text (members in
// declaration order, no white space) followed by "<EOF>".
struct MySocketRequest {
    int REQUEST_ID = 0; // 0 registration; other kinds are the caller's
    std::string REQUEST_CONTENT;
    std::string NOISE; // nonce, set when signed
    std::string SIGN;  // HMAC-SHA256, set when signed

    std::string toJson() const;
};

struct MySocketResponse {
    static constexpr int kGreetingId = INT_MAX;

    int RESPONSE_ID = 0;
    std::string RESPONSE_CONTENT;
    std::string NOISE;
    std::string SIGN;

    // The client's canonical form, whatever form the server sent.
    std::string toJson() const;
    // A reply is untrusted: nullopt when the text is not a JSON object or a member has the wrong
    // type. Missing members keep their defaults; unknown members are ignored.
    static std::optional<MySocketResponse> parse(std::string_view text);
};
