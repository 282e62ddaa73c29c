// The UDP transport over a real socket on port 49000: frames as sent, the
// send gate and limits, the receive ring with its checks, byte order and
// dispatch, the handshake, and random datagrams through the ring.
//
// Own test program: its recorder replaces data_apply.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "netkit.h"
#include "plat_net.h"
#include "testkit.h"

using testkit::log_tail;
using testkit::occurrences;

// ---------------------------------------------------------------- recording receivers
namespace {
std::vector<std::string> g_calls;   // labels handed to their receivers, in order
std::vector<data_struct> g_records; // data records applied
std::vector<std::string> g_texts;   // payloads of the text labels
stat_struct g_stat;
// While set, each "ATA3" payload is a problem's kind (a text) asked of the
// log limit as the drain hands it on, and the answers are kept.
bool g_ata3_kinds = false;
std::vector<int32_t> g_first_answers;

// Sees each label the drain hands on, just before the program's own receiver.
void watch_receive(const char* label, int32_t index, const char* payload, int32_t len)
{
    const std::string l(label);
    if (l == "SNAP") {
        g_calls.push_back("SNAP " + std::to_string(index));
    } else if (l == "STAT") {
        g_calls.push_back("STAT");
        g_stat = net_stat_rcv;
    } else if (l == "MESS") {
        g_calls.push_back("MESS " + std::to_string(len));
        g_texts.push_back(std::string(payload, size_t(len)));
    } else if (l == "QNMK") {
        g_calls.push_back("QNMK");
        g_texts.push_back(std::string(payload, size_t(len)));
    } else {
        if (l == "ATA3" && g_ata3_kinds) g_first_answers.push_back(net_log_first(payload));
        g_calls.push_back(l);
    }
}
}  // namespace

void data_apply(data_struct record) { g_records.push_back(record); }

namespace {

using netkit::peer;

// A frame as another station builds it: label, index, byte-order mark,
// payload, '0' and, unless short, the 16-byte address.
std::vector<unsigned char> frame(const char* label, int index, char order, const std::vector<unsigned char>& payload,
                                 bool with_address = true)
{
    std::vector<unsigned char> d(label, label + 4);
    d.push_back((unsigned char)index);
    d.push_back((unsigned char)order);
    d.insert(d.end(), payload.begin(), payload.end());
    d.push_back('0');
    if (with_address) {
        const char addr[16] = "127.0.0.1";
        d.insert(d.end(), addr, addr + 16);
    }
    return d;
}

std::vector<unsigned char> text_bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

// Takes the n datagrams just sent, and any other waiting, into the ring, as
// the message pump does (each of the n waited for).
void pump(int n = 1)
{
    EXPECT_TRUE(netkit::take_datagrams(n)) << "a datagram sent to the simulator's socket never came";
}

bool ring_empty()
{
    for (int i = 0; i < NET_RING_DIM; ++i)
        if (data_read[i][0] != 0) return false;
    return true;
}

class Net : public ::testing::Test {
protected:
    peer p;
    static void SetUpTestSuite()
    {
        net_receive_watch = watch_receive;
        MACIBM_open_streams();
    }
    static void TearDownTestSuite() { net_receive_watch = nullptr; }
    void SetUp() override
    {
        net_close();
        net = inet_struct{};
        std::memset(their_address, 0, sizeof their_address);
        ip_index_send = 0;
        for (int s = 0; s < NET_IP_DIM; ++s) {
            std::strcpy(net.str_ipad_them[s], "255.255.255.0");
            std::strcpy(net.str_port_them[s], "49000");
        }
        // the peer is our partner too (slot 0): slot 1 alone does not send
        // snapshots, states or messages
        for (int s : {0, 1}) {
            net.use_ip[s] = 1;
            std::strcpy(net.str_ipad_them[s], "127.0.0.1");
            std::snprintf(net.str_port_them[s], sizeof net.str_port_them[s], "%d", p.port);
        }
        net_re_init_IPs();
        ASSERT_TRUE(plat_net_is_open());
        ASSERT_EQ(net.got_ip[1], 1);
        p.drain();  // the first handshake text
        g_calls.clear();
        g_records.clear();
        g_texts.clear();
        mnw.track_net = 0;
    }
    void TearDown() override { net_close(); }
};

// ---------------------------------------------------------------- sending

TEST_F(Net, FrameHoldsLabelIndexMarkPayloadTrailerAndAddress)
{
    net.con_result = 2;
    const char payload[] = "0123456789";
    net_send("SNAP", 255, payload, 10, 1);
    const std::vector<unsigned char> d = p.recv();
    ASSERT_EQ(d.size(), 10u + 23u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "SNAP");
    EXPECT_EQ(d[4], 255);
    EXPECT_EQ(d[5], '0');
    EXPECT_EQ(std::string(d.begin() + 6, d.begin() + 16), "0123456789");
    EXPECT_EQ(d[16], '0');
    const char addr[16] = "127.0.0.1";
    EXPECT_EQ(std::vector<unsigned char>(d.begin() + 17, d.end()), std::vector<unsigned char>(addr, addr + 16));
    EXPECT_EQ(net.send_in_progress, 1);
}

TEST_F(Net, GateOpensOnTwoWayHandshakeTextsAndOneWayLabels)
{
    struct row {
        const char* label;
        const char* payload;
        bool sent[3];  // con_result 0, 1, 2
    };
    const row rows[] = {
        {"SNAP", "TEST", {false, false, true}},
        {"STAT", "TEST", {false, false, true}},
        {"PLAN", "TEST", {true, true, true}},
        {"ATA1", "TEST", {true, true, true}},
        {"DATA", "TEST", {true, true, true}},
        {"CORB", "TEST", {true, true, true}},
        {"MOTI", "TEST", {true, true, true}},
        {"QNMK", "pause on       ", {false, false, true}},
        {"QNMK", "I am receiving!", {true, true, true}},
        {"QNMK", "No response!   ", {true, true, true}},
        {"QNMK", "Server denies! ", {false, false, true}},
    };
    for (int con = 0; con < 3; ++con) {
        for (const row& r : rows) {
            net.con_result = con;
            net_send(r.label, 0, r.payload, int32_t(std::strlen(r.payload)), 1);
            net_send("MOTI", 0, "MARK", 4, 1);  // always goes: tells a missing packet from a late one
            const std::vector<unsigned char> first = p.recv();
            ASSERT_GE(first.size(), 10u);
            const bool was_sent = std::string(first.begin() + 6, first.begin() + 10) != "MARK";
            EXPECT_EQ(was_sent, r.sent[con]) << r.label << " " << r.payload << " con_result " << con;
            p.drain();
        }
    }
}

TEST_F(Net, TrackingLogQuotesTheSlotCaptionOnlyForScreenSlots)
{
    net.con_result = 2;
    mnw.track_net = 1;
    std::strcpy(mnw.text[267], "Extra visual 1");
    std::strcpy(mnw.text[279], "not a slot caption");
    net.use_ip[13] = 1;
    std::strcpy(net.str_ipad_them[13], "127.0.0.1");
    std::strcpy(net.str_port_them[13], net.str_port_them[1]);
    net_re_init_IPs();
    p.drain();
    net_send("SNAP", 3, "TEST", 4, 1);
    auto tail = log_tail(8);
    EXPECT_EQ(tail[0].substr(0, 8), "At time=");
    EXPECT_NE(tail[0].find(", sending label SNAP to IP 127.0.0.1, which is: Extra visual 1, with index 3."), std::string::npos);
    EXPECT_EQ(tail[1], "The length is 27 and send failed=0 (0=not failed, 1=failed).");
    EXPECT_EQ(std::vector<std::string>(tail.begin() + 2, tail.end()),
              (std::vector<std::string>{"data_send[0]=S", "data_send[1]=N", "data_send[2]=A", "data_send[3]=P",
                                        std::string("data_send[4]=") + char(3), "data_send[5]=0"}));
    net_send("SNAP", 0, "TEST", 4, 13);
    tail = log_tail(8);
    EXPECT_NE(tail[0].find(", which is: , with index 0."), std::string::npos);
    EXPECT_EQ(p.recv().size(), 27u);
    EXPECT_EQ(p.recv().size(), 27u);
}

TEST_F(Net, SlotsWithoutAnAddressNeitherSendNorHear)
{
    net.con_result = 2;
    for (const char* text : {"", "255.255.255.255", "localhost", "1.2.3"}) {
        std::strcpy(net.str_ipad_them[0], text);
        std::strcpy(net.str_ipad_them[1], text);
        net_re_init_IPs();
        EXPECT_EQ(net.got_ip[1], 0) << text;
        net_send("SNAP", 0, "TEST", 4, 1);
        EXPECT_TRUE(p.recv(50).empty()) << text;
        p.send(frame("MESS", 0, '0', text_bytes("hello")));
        pump();
        net_listen();
        EXPECT_TRUE(g_calls.empty()) << text;
    }
}

TEST_F(Net, SendLimitsEndTheProgramWithTheirAlerts)
{
    net.con_result = 2;
    EXPECT_EXIT(net_send("SNAP", 0, "TEST", 4, 20), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4)[0], "Trying to send on too high an IP index!");
    EXPECT_EXIT(net_send("SNAP", 256, "TEST", 4, 1), testing::ExitedWithCode(1), "");
    EXPECT_EQ(log_tail(4)[0], "Trying to send on too large index!");

    // the largest payload that fits goes out whole
    std::vector<char> big(2776, 'A');
    net_send("MESS", 0, big.data(), 2775, 1);
    EXPECT_EQ(p.recv().size(), 2775u + 23u);
    // one byte more ends the program; the alert shows a bounded, escaped prefix
    big[0] = '\x01';
    EXPECT_EXIT(net_send("MESS", 0, big.data(), 2776, 1), testing::ExitedWithCode(1), "");
    const auto tail = log_tail(4);
    EXPECT_EQ(tail[0], "Trying to send too LARGE a buffer!");
    EXPECT_EQ(tail[1], "MESS");
    EXPECT_EQ(tail[2], "\\x01" + std::string(63, 'A') + "...");
}

// ---------------------------------------------------------------- receiving

TEST_F(Net, SizesUpTo2799AreTakenLargerOnesLoggedAndDropped)
{
    // 2799 bytes: a payload of 2776 after the full frame
    p.send(frame("MESS", 0, '0', std::vector<unsigned char>(2799 - 23, 'x')));
    pump();
    net_listen();
    EXPECT_EQ(g_calls, std::vector<std::string>{"MESS 2776"});
    EXPECT_EQ(net.listen_error, 0);

    for (size_t whole : {size_t(2800), size_t(3000)}) {
        g_calls.clear();
        p.send(frame("MESS", 0, '0', std::vector<unsigned char>(whole - 23, 'x')));
        pump();
        net_listen();
        EXPECT_TRUE(g_calls.empty()) << whole;
        EXPECT_EQ(net.listen_error, 1);
        // the first of its sender and kind is logged, a later one counted
        const auto tail = log_tail(2);
        EXPECT_EQ(tail[0], "Receiving too LARGE a buffer!");
        EXPECT_EQ(tail[1], "label MESS, 2800 bytes: dropped.");
    }
    EXPECT_TRUE(ring_empty());
}

TEST_F(Net, WrongSizeForAFixedLabelIsLoggedAndDropped)
{
    p.send(frame("SNAP", 1, '0', std::vector<unsigned char>(100, 1)));
    p.send(frame("SNAP", 2, '0', std::vector<unsigned char>(188, 1)));
    pump(2);
    net_listen();
    EXPECT_EQ(g_calls, std::vector<std::string>{"SNAP 2"});
    const auto tail = log_tail(2);
    EXPECT_EQ(tail[0], "Wrong size struct!");
    EXPECT_EQ(tail[1], "label SNAP, 100 bytes: dropped.");
}

TEST_F(Net, DataRecordsCountWholeRecordsWithOrWithoutTheAddress)
{
    std::vector<unsigned char> payload;
    for (int k = 0; k < 3; ++k) {
        data_struct r{};
        r.index = 10 + k;
        for (int v = 0; v < 8; ++v) r.data[v] = float(k) + 0.5f * float(v);
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&r);
        payload.insert(payload.end(), b, b + sizeof r);
    }
    p.send(frame("DATA", 0, '0', payload, false));  // 36 x 3 + 7
    pump();
    net_listen();
    p.send(frame("DATA", 0, '0', payload, true));   // 36 x 3 + 23
    pump();
    net_listen();
    ASSERT_EQ(g_records.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(g_records[k].index, 10 + k % 3);
        EXPECT_EQ(g_records[k].data[7], float(k % 3) + 3.5f);
    }
}

TEST_F(Net, BadByteOrderMarkWritesTheFiveLineWarning)
{
    p.send(frame("SNAP", 7, '2', std::vector<unsigned char>(188, 0)));
    pump();
    net_listen();
    EXPECT_TRUE(g_calls.empty());
    const std::vector<std::string> expected = {
        "",
        "Warning! Bad UDP data! Remember, the length must be the size of your data structure or message, plus 7 for "
        "packaging, plus another 16 if you have the IP address! (123.456.789.123null)",
        "This length is 188 (in bytes, NOT including the 4-byte label, 1-byte index, 1-byte '0'/'1' packaging, second "
        "1-byte '0'/'1' packaging, and possible 16-byte null-termed IP string)",
        "label    [0->3]=SNAP (4-digit label to be used by Avimber)",
        "index    [4   ]=7 (may be any 1-byte integer 0->255)",
        "0/1 check[5   ]=2 (must be the ASCI character '0' for Windows, the ASCI character '1' for Macintosh).",
    };
    EXPECT_EQ(log_tail(6), expected);

    // an empty payload is bad as well (one reason, whatever the label: a
    // socket opened again logs it in full)
    net_close();
    net_re_init_IPs();
    p.drain();
    p.send(frame("MESS", 0, '0', {}));
    pump();
    net_listen();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(log_tail(4)[0], "This length is 0 (in bytes, NOT including the 4-byte label, 1-byte index, 1-byte "
                              "'0'/'1' packaging, second 1-byte '0'/'1' packaging, and possible 16-byte null-termed IP "
                              "string)");
}

TEST_F(Net, BigEndianStateSwapsItsNumbersAndKeepsItsPaths)
{
    stat_struct s{};
    std::strcpy(s.lcl_path[0], "Aircraft/General Aviation/Cirrus Vision SF50.acf");
    std::strcpy(s.lcl_path[7], "Aircraft/Heavy Metal/B747-400.acf");
    s.planet = 1;
    s.z_time = 3600.5f;
    s.cld_type[1] = 4;
    s.sea_press_HG = 29.92f;
    s.weather_seed = -123456;
    s.fail_stat[129] = 6;
    s.fail_tm_v[0] = 12.25f;
    s.wave_dir = 270.0f;
    // as a big-endian station sends it: every number word reversed
    std::vector<unsigned char> payload(reinterpret_cast<unsigned char*>(&s), reinterpret_cast<unsigned char*>(&s) + sizeof s);
    for (size_t k = 1200; k < payload.size(); k += 4) {
        std::swap(payload[k], payload[k + 3]);
        std::swap(payload[k + 1], payload[k + 2]);
    }
    p.send(frame("STAT", 0, '1', payload));
    pump();
    net_listen();
    ASSERT_EQ(g_calls, std::vector<std::string>{"STAT"});
    EXPECT_EQ(std::memcmp(&g_stat, &s, sizeof s), 0);
    EXPECT_STREQ(g_stat.lcl_path[0], "Aircraft/General Aviation/Cirrus Vision SF50.acf");
    EXPECT_EQ(g_stat.planet, 1);
    EXPECT_EQ(g_stat.weather_seed, -123456);
    EXPECT_EQ(g_stat.wave_dir, 270.0f);

    // a big-endian data record, and a text label that is never turned
    data_struct r{};
    r.index = 17;
    r.data[2] = -999.0f;
    std::vector<unsigned char> rb(reinterpret_cast<unsigned char*>(&r), reinterpret_cast<unsigned char*>(&r) + sizeof r);
    for (size_t k = 0; k < rb.size(); k += 4) {
        std::swap(rb[k], rb[k + 3]);
        std::swap(rb[k + 1], rb[k + 2]);
    }
    p.send(frame("DATA", 0, '1', rb, false));
    p.send(frame("MESS", 0, '1', text_bytes("Hello there"), true));
    pump(2);
    net_listen();
    ASSERT_EQ(g_records.size(), 1u);
    EXPECT_EQ(g_records[0].index, 17);
    EXPECT_EQ(g_records[0].data[2], -999.0f);
    ASSERT_EQ(g_texts.size(), 1u);
    EXPECT_EQ(g_texts[0], "Hello there");
}

TEST_F(Net, RingDrainsByIndexSlotZeroFirst)
{
    std::vector<unsigned char> snap(188, 0);
    buffer_filled = 98;
    p.send(frame("SNAP", 1, '0', snap));  // lands in slot 99
    p.send(frame("SNAP", 2, '0', snap));  // lands in slot 0
    pump(2);
    EXPECT_EQ(buffer_filled, 0);
    net_listen();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"SNAP 2", "SNAP 1"}));
    EXPECT_TRUE(ring_empty());
}

TEST_F(Net, FullRingOverwritesTheOldestAndTracksIt)
{
    mnw.track_net = 1;
    for (int k = 0; k <= 100; ++k) {
        std::string text = std::to_string(k);
        text.insert(text.begin(), 'm');
        p.send(frame("MESS", 0, '0', text_bytes(text)));
        pump();
    }
    EXPECT_NE(log_tail(1)[0].find("Receive ring full: a datagram not yet handled was overwritten (1 so far)."),
              std::string::npos);
    net_listen();
    ASSERT_EQ(g_texts.size(), 100u);
    // slot 0 holds the 100th, slot 1 the 101st, which took the place of the first
    EXPECT_EQ(g_texts[0], "m99");
    EXPECT_EQ(g_texts[1], "m100");
    EXPECT_EQ(g_texts[2], "m1");
    for (const std::string& t : g_texts) EXPECT_NE(t, "m0");
    // the tracking log quotes every datagram handled
    const auto tail = log_tail(1);
    EXPECT_EQ(tail[0].substr(0, 5), "time=");
    EXPECT_NE(tail[0].find(". Recieving label MESS. The length is "), std::string::npos);
    EXPECT_NE(tail[0].find(", and index is 0."), std::string::npos);
}

TEST_F(Net, DatagramFromAnotherAddressNeverReachesAHandler)
{
    peer stranger("127.0.0.2");
    const int32_t before = buffer_filled;
    stranger.send(frame("SNAP", 1, '0', std::vector<unsigned char>(188, 0)));
    stranger.send(frame("QNMK", 0, '0', text_bytes("I am receiving!")));
    pump(2);
    EXPECT_EQ(buffer_filled, before);
    net_listen();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(net.con_result, 0);
    // the same from the slot's address is heard, whatever its port
    p.send(frame("SNAP", 1, '0', std::vector<unsigned char>(188, 0)));
    pump();
    net_listen();
    EXPECT_EQ(g_calls, std::vector<std::string>{"SNAP 1"});
}

// ---------------------------------------------------------------- handshake

TEST_F(Net, HandshakeRotatesOverTheSlotsAndSetsTheConnectionState)
{
    // the rotation visits 1 .. 10, 0, 1; the peer in slot 1 hears "No response!   "
    std::vector<int> visited;
    int calls_until_heard = 0;
    for (int k = 0; k < 12; ++k) {
        net_re_init_IPs();
        visited.push_back(ip_index_send);
        const std::vector<unsigned char> d = ip_index_send == 1 ? p.recv() : p.recv(0);
        if (!d.empty() && calls_until_heard == 0) {
            calls_until_heard = k + 1;
            ASSERT_EQ(d.size(), 15u + 23u);
            EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "QNMK");
            EXPECT_EQ(std::string(d.begin() + 6, d.begin() + 21), "No response!   ");
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2}));
    EXPECT_GE(calls_until_heard, 1);
    EXPECT_LE(calls_until_heard, 11);

    struct step {
        const char* text;
        int32_t con_result;
    };
    const step steps[] = {{"I am receiving!", 2}, {"No response!   ", 1}, {"I am receiving!", 2}, {"Server denies! ", 1}};
    for (const step& s : steps) {
        p.send(frame("QNMK", 0, '0', text_bytes(s.text)));
        pump();
        net_listen();
        EXPECT_EQ(net.con_result, s.con_result) << s.text;
    }
    EXPECT_TRUE(g_calls.empty());  // handshake texts are not commands
    // now the peer hears "I am receiving!"
    net.con_result = 2;
    for (int k = 0; k < 11; ++k) net_re_init_IPs();
    const std::vector<unsigned char> d = p.recv();
    ASSERT_EQ(d.size(), 38u);
    EXPECT_EQ(std::string(d.begin() + 6, d.begin() + 21), "I am receiving!");
    // other text commands go on to the command handler
    p.send(frame("QNMK", 0, '0', text_bytes("something else ")));
    pump();
    net_listen();
    EXPECT_EQ(g_calls, std::vector<std::string>{"QNMK"});
}

// ---------------------------------------------------------------- the log limit

TEST_F(Net, BadPacketsWithRandomLabelsFromTwoPeersAddOnlyTheFirstLineOfEachReason)
{
    // a second peer, at an address of its own (IP slot 2)
    const peer q("127.0.0.2");
    net.use_ip[2] = 1;
    std::strcpy(net.str_ipad_them[2], "127.0.0.2");
    std::snprintf(net.str_port_them[2], sizeof net.str_port_them[2], "%d", q.port);
    net_re_init_IPs();
    ASSERT_EQ(net.got_ip[2], 1);
    q.drain();
    p.drain();
    const std::streamoff log0 = std::streamoff(testkit::get_file("Error.out").size());

    // a real problem first: a state of the wrong size
    const std::vector<unsigned char> short_stat = frame("STAT", 0, '0', std::vector<unsigned char>(100, 0));
    p.send(short_stat);
    pump();
    net_listen();

    // then bad packets of every kind, their labels random: a bad byte-order
    // mark, an empty payload, a wrong size of one of our labels, too large
    std::mt19937 rng(97);
    const char* ours[] = {"STAT", "SNAP", "PLAN", "NEED", "TEXT", "ATA1", "ATA3", "FIRE", "NLAG"};
    for (int batch = 0; batch < 20; ++batch) {
        for (int k = 0; k < 50; ++k) {
            for (const peer* from : {static_cast<const peer*>(&p), &q}) {
                std::vector<unsigned char> d;
                const int kind = int(rng() % 4);
                char label[5] = {char(rng()), char(rng()), char(rng()), char(rng()), 0};
                if (kind == 2) std::memcpy(label, ours[rng() % 9], 4);
                const size_t n = kind == 1 ? 0 : kind == 3 ? 2800 : 1 + rng() % 60;
                d = frame(label, int(rng() % 256), kind == 0 ? char('2' + rng() % 50) : '0',
                          std::vector<unsigned char>(n, (unsigned char)rng()));
                from->send(d);
            }
        }
        pump(100);
        net_listen();
    }
    // the real problem again
    p.send(short_stat);
    pump();
    net_listen();

    // each reason once per sender, then counted: a few kilobytes in all
    const std::string log = testkit::file_from("Error.out", log0);
    EXPECT_LE(log.size(), 10000u) << log.substr(0, 3000);
    EXPECT_EQ(occurrences(log, "Warning! Bad UDP data!"), 2u);
    EXPECT_EQ(occurrences(log, "Receiving too LARGE a buffer!"), 2u);
    EXPECT_EQ(occurrences(log, "label STAT, 100 bytes: dropped."), 1u) << "the real problem written once";
    EXPECT_LE(occurrences(log, "Wrong size struct!"), 2u * 9u);
}

TEST_F(Net, KindsPastTheLogTableAreCountedTogetherAndNoneIsWrittenTwice)
{
    // more problems of distinct kinds than the table holds, then the first
    // ones again: a full table forgets none of its kinds
    g_ata3_kinds = true;
    g_first_answers.clear();
    auto ask = [&](const std::string& kind) {
        std::vector<unsigned char> payload(80, 0);
        std::memcpy(payload.data(), kind.data(), kind.size());
        p.send(frame("ATA3", 0, '0', payload));
        pump();
        net_listen();
    };
    for (int k = 0; k < 70; ++k) ask("problem " + std::to_string(k));
    for (int k = 0; k < 5; ++k) ask("problem " + std::to_string(k));
    g_ata3_kinds = false;
    ASSERT_EQ(g_first_answers.size(), 75u);
    for (int k = 0; k < 75; ++k) EXPECT_EQ(g_first_answers[size_t(k)], k < 64 ? 1 : 0) << k;
    EXPECT_EQ(log_tail(1)[0], "Network: 64 kinds of bad packets logged; further kinds are counted together, once a minute.");

    // outside the drain a problem is always written
    EXPECT_EQ(net_log_first("problem 0"), 1);
}

// ---------------------------------------------------------------- random datagrams

TEST_F(Net, RandomAndMutatedDatagramsLeaveTheDrainClean)
{
    std::mt19937 rng(20261214);
    const char* labels[] = {"STAT", "SNAP", "PLAN", "NEED", "TEXT", "ATA1", "ATA3", "FIRE", "NLAG", "MESS", "CHAR",
                            "DATA", "FAIL", "RECO", "DSEL", "USEL", "MOUS", "QNMK", "MOTI", "CORB", "MMLO", "STA1"};
    const int sizes[] = {2408, 188, 166, 24, 168, 84, 80, 36, 20, 15, 1, 36, 0};
    const int rounds = 3000;
    for (int k = 0; k < rounds; ++k) {
        std::vector<unsigned char> d;
        const int kind = int(rng() % 3);
        if (kind == 0) {
            // random bytes of any length up to past the limit
            d.resize(rng() % 3000);
            for (auto& b : d) b = (unsigned char)rng();
        } else {
            // a plausible frame, then mutated
            const char* label = labels[rng() % (sizeof labels / sizeof labels[0])];
            int n = sizes[rng() % (sizeof sizes / sizeof sizes[0])] + int(rng() % 9) - 4;
            if (n < 0) n = 0;
            std::vector<unsigned char> payload(static_cast<size_t>(n), 0);
            for (auto& b : payload) b = (unsigned char)rng();
            d = frame(label, int(rng() % 256), "0012"[rng() % 4], payload, rng() % 2 == 0);
            for (int m = int(rng() % 4); m > 0 && !d.empty(); --m) d[rng() % d.size()] = (unsigned char)rng();
            if (kind == 2 && !d.empty()) d.resize(rng() % d.size());
        }
        if (d.empty()) d.push_back('X');
        p.send(d);
        if (k % 40 == 39) {
            pump();
            net_listen();
            ASSERT_TRUE(ring_empty()) << k;
        }
    }
    pump(0);  // whatever is left (the last batch was taken in the loop)
    net_listen();
    EXPECT_TRUE(ring_empty());
    EXPECT_FALSE(g_calls.empty());
}

}  // namespace
