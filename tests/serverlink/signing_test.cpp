/*
 * These tests check the digests, request signing, response verification and response parsing, with
 * FakeConfigServer computing the expected signatures separately. The fixture sets a known device
 * id and timestamp, so a test can derive the same key as the code under test. Requests are signed
 * and then matched against a rebuilt unsigned text, while responses go through parse() first and
 * then Verify(). The controllers are used through static calls, so the fixture resets before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <regex>

#include "fake_config_server.h"
#include "serverlink/ClientController.h"
#include "serverlink/NetworkController.h"

namespace {

class SigningTest : public ::testing::Test {
protected:
    const std::string id = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    const std::string stamp = "1767225611";
    // The reset comes first so that it cannot undo the id and timestamp set after it.
    void SetUp() override {
        ClientController::resetAll();
        NetworkController::setDeviceId(id);
        ClientController::setTimeStamp(stamp);
    }
    void TearDown() override { ClientController::resetAll(); }
    // The id and timestamp are joined with no separator, and the hex text of the digest is itself
    // used as the HMAC key.
    std::string key() const { return FakeConfigServer::md5Hex(id + stamp); }
    // `head` stops just after the opening quote of SIGN. Closing it at once gives the form with an
    // empty SIGN, which is what gets digested, and the digest then goes between the same quotes.
    // `content` is pasted in unescaped, so it must not need JSON escaping.
    std::string signedResponse(const std::string& content, const std::string& k) const {
        const std::string head = "{\"RESPONSE_ID\":1,\"RESPONSE_CONTENT\":\"" + content + "\",\"NOISE\":\"n\",\"SIGN\":\"";
        return head + FakeConfigServer::hmacHex(head + "\"}", k) + "\"}";
    }
};

TEST_F(SigningTest, DigestsAreUppercaseHexAndRefuseEmptyInput) {
    EXPECT_EQ(NetworkController::ComputeMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(NetworkController::ComputeHMACSHA256("what do ya want for nothing?", "Jefe"),
              "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
    // Caught by hand because the message is checked too: it names the argument that was empty.
    try {
        NetworkController::ComputeMD5("");
        ADD_FAILURE() << "empty data accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "data");
    }
    try {
        NetworkController::ComputeHMACSHA256("x", "");
        ADD_FAILURE() << "empty key accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "key");
    }
    EXPECT_THROW(NetworkController::ComputeHMACSHA256("", "k"), std::invalid_argument);
}

TEST_F(SigningTest, RequestIsCompactJsonSignedOverItsUnsignedForm) {
    MySocketRequest req;
    req.REQUEST_ID = 8;
    req.REQUEST_CONTENT = "abc";
    const std::string text = NetworkController::SignAndConvert(req);
    std::smatch m;
    // regex_match must cover the whole text, so stray whitespace or another member order fails.
    // The assertion is fatal because the captures are used below.
    ASSERT_TRUE(std::regex_match(
        text, m,
        std::regex(R"re(\{"REQUEST_ID":8,"REQUEST_CONTENT":"abc","NOISE":"([0-9a-f]{32})","SIGN":"([0-9A-F]{64})"\})re")))
        << text;
    // The signature covers the text with SIGN present but empty, not with the member left out.
    const std::string unsignedText = R"({"REQUEST_ID":8,"REQUEST_CONTENT":"abc","NOISE":")" + m[1].str() + R"(","SIGN":""})";
    EXPECT_EQ(m[2].str(), FakeConfigServer::hmacHex(unsignedText, key()));
    // A fresh nonce each time, and the caller's record is left as it was.
    EXPECT_NE(NetworkController::SignAndConvert(req), text);
    EXPECT_TRUE(req.NOISE.empty());
    EXPECT_TRUE(req.SIGN.empty());
}

TEST_F(SigningTest, ResponsesVerifyOnlyWithTheExactSignature) {
    const std::string good = signedResponse("hello", key());
    std::string lower = good;
    // The 8 skips the characters of "SIGN":" so the loop starts on the first digit and ends at the
    // closing quote.
    for (size_t at = lower.find("\"SIGN\":\"") + 8; lower[at] != '"'; ++at)
        lower[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[at])));
    std::string tampered = good;
    tampered.replace(tampered.find("hello"), 5, "hellp");
    // The server's own layout does not matter: the canonical form is signed.
    const std::string sign = good.substr(good.find("\"SIGN\":\"") + 8, 64);
    const std::string reordered =
        "{ \"SIGN\": \"" + sign + "\", \"NOISE\": \"n\", \"RESPONSE_CONTENT\": \"hello\", \"RESPONSE_ID\": 1 }";

    // The other connection's key differs only in the last digit of the timestamp, 1767225612
    // against 1767225611.
    const struct {
        const char* name;
        std::string text;
        bool valid;
    } cases[] = {
        {"good", good, true},
        {"reordered with spaces", reordered, true},
        {"lowercase signature", lower, false},
        {"tampered content", tampered, false},
        {"other connection's key", signedResponse("hello", FakeConfigServer::md5Hex(id + "1767225612")), false},
        {"no signature", R"({"RESPONSE_ID":1,"RESPONSE_CONTENT":"hello","NOISE":"n"})", false},
    };
    for (const auto& c : cases) {
        auto r = MySocketResponse::parse(c.text);
        // Every case has to parse, so that a rejection is known to come from Verify().
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(NetworkController::Verify(*r), c.valid) << c.name;
    }
}

TEST_F(SigningTest, MalformedResponsesAreRefused) {
    // Valid JSON that is not an object is refused as well, as are members of the wrong type.
    // 4294967296 is 2^32, which would wrap to 0 if cut to 32 bits, and the last text holds bytes
    // that are not valid UTF-8.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", R"({"RESPONSE_ID":"1"})", R"({"RESPONSE_ID":1.5})",
                             R"({"RESPONSE_ID":4294967296})", R"({"RESPONSE_CONTENT":5})", R"({"SIGN":[]})",
                             "{\"RESPONSE_CONTENT\":\"\xff\xfe\"}"})
        EXPECT_FALSE(MySocketResponse::parse(text)) << text;
    // The largest signed 32-bit id is still accepted, a null content reads as empty text, and an
    // unknown member is ignored.
    auto r = MySocketResponse::parse(R"({"RESPONSE_ID":2147483647,"RESPONSE_CONTENT":null,"extra":1})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->RESPONSE_ID, MySocketResponse::kGreetingId);
    EXPECT_EQ(r->RESPONSE_CONTENT, "");
}

} // namespace
