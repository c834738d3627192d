#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/payout_simulation.h"

namespace tessaro::balance {
namespace {

// A tournament where "perfect" scores 100 on every seed and "random" 10.
TournamentBalance StrongAndWeak() {
    TournamentBalance balance;
    balance.bots.resize(2);
    balance.bots[0].bot = "perfect";
    balance.bots[0].scores = {100, 100, 100};
    balance.bots[1].bot = "random";
    balance.bots[1].scores = {10, 10, 10};
    return balance;
}

// Two seats, the winner paid twice the entry: the strong one is paid against
// the weak always and against its like half the time (ties at random).
TEST(PayoutSimulationTest, EachBotsChanceAndReturnAreWhatTheFieldsDeal) {
    FieldMix mix;
    mix.weights = {{"perfect", 1.0}, {"random", 1.0}};
    const std::vector<BotPayout> payouts =
        SimulatePayouts(StrongAndWeak(), platform::PrizeTable{2, {2.0f}}, mix);
    ASSERT_EQ(payouts.size(), 2u);
    EXPECT_EQ(payouts[0].bot, "perfect");
    EXPECT_DOUBLE_EQ(payouts[0].share, 0.5);
    EXPECT_NEAR(payouts[0].paid.value, 0.75, 0.01);
    EXPECT_NEAR(payouts[0].expectedReturn, 0.5, 0.02);
    EXPECT_NEAR(payouts[1].paid.value, 0.25, 0.01);
    EXPECT_NEAR(payouts[1].expectedReturn, -0.5, 0.02);
    EXPECT_LE(payouts[0].paid.low, payouts[0].paid.value);
    EXPECT_GE(payouts[0].paid.high, payouts[0].paid.value);
    // What the field pays out is what the table pays: the whole pot here.
    double returned = 0.0;
    for (const BotPayout& p : payouts) returned += p.share * (p.expectedReturn + 1.0);
    EXPECT_NEAR(returned, 1.0, 0.02);
}

TEST(PayoutSimulationTest, ABotTheRunDidNotPlayIsLeftOutAndTheSameSeedDealsTheSame) {
    FieldMix mix;
    mix.weights = {{"perfect", 3.0}, {"skilled:0.5", 1.0}};
    const auto first =
        SimulatePayouts(StrongAndWeak(), platform::PrizeTable{4, {2.0f, 1.0f}}, mix, 500, 7);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].bot, "perfect");
    EXPECT_DOUBLE_EQ(first[0].share, 1.0);
    // Four of it in every field, three entries paid out of four.
    EXPECT_NEAR(first[0].expectedReturn, 3.0 / 4.0 - 1.0, 1e-12);
    const auto again =
        SimulatePayouts(StrongAndWeak(), platform::PrizeTable{4, {2.0f, 1.0f}}, mix, 500, 7);
    EXPECT_EQ(again[0].paid.value, first[0].paid.value);
}

TEST(FieldMixTest, AMixIsBotsWithPositiveWeights) {
    std::string error;
    const auto mix = FieldMix::Parse("skilled:0.2=3,skilled:0.5=5,perfect=0.5", error);
    ASSERT_TRUE(mix) << error;
    ASSERT_EQ(mix->weights.size(), 3u);
    EXPECT_EQ(mix->weights[0].first, "skilled:0.2");
    EXPECT_DOUBLE_EQ(mix->weights[2].second, 0.5);
    for (const char* bad : {"", "skilled:0.5", "skilled:0.5=", "skilled:0.5=0", "genius=2",
                            "skilled:0.5=-1", "skilled:0.5=2x", "perfect=2,,random=1"}) {
        EXPECT_FALSE(FieldMix::Parse(bad, error)) << bad;
        EXPECT_NE(error.find("--field wants BOT=WEIGHT"), std::string::npos) << bad;
    }
    const FieldMix people = FieldMix::People({"perfect", "skilled:0.8", "random", "skilled:0.2"});
    ASSERT_EQ(people.weights.size(), 2u);
    EXPECT_EQ(people.weights[1].first, "skilled:0.2");
}

}  // namespace
}  // namespace tessaro::balance
