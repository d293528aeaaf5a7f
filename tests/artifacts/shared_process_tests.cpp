// A panel holds gauges of several modules at once. Each module's calls must
// reach the handler of the table installed in that module, however the
// host interleaves them, and however many tables are live.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "built_module.h"
#include "runtime/classic_driver.h"
#include "runtime/service_handler.h"
#include "runtime/service_table.h"
#include "runtime/serviced_driver.h"

namespace {

using host::ServiceSlot;

// A handler of its own, not the recording host: any implementation of the
// interface serves module code.
class SlotLog : public host::ServiceHandler {
  public:
    // Turns a call into one line, the service name followed by its arguments in decimal, such as
    // "send_event 66506 225", so that a test can compare whole call sequences as strings. The
    // module gets 0 back from every service.
    uint32_t serve(ServiceSlot slot, std::span<const uint32_t> arguments) noexcept override {
        std::string entry(host::service_name(slot));
        for (uint32_t word : arguments) entry += " " + std::to_string(word);
        entries.push_back(entry);
        return 0;
    }
    std::vector<std::string> entries;
};

// A missing gauge is recorded as a failure, and the first gauge stands in for it because a
// reference has to be returned. The module must therefore list at least one gauge.
const host::GaugeHeaderRecord& gauge_named(const artifacts::BuiltModule& module,
                                           const std::string& name) {
    for (const auto& gauge : module.records.gauges) {
        if (gauge.gauge_name == name) return gauge;
    }
    ADD_FAILURE() << "no gauge " << name;
    return module.records.gauges.front();
}

TEST(SharedProcess, TwoModulesServedAtOnceEachReachItsOwnHandler) {
    auto airspeed = artifacts::load_built("Tavelin_Airspeed_MPH");
    auto toggles = artifacts::load_built("Sarvek_Instr");
    ASSERT_TRUE(airspeed && toggles);
    // The logs are declared before the tables that call into them, so they are destroyed after
    // them.
    SlotLog airspeed_log;
    SlotLog toggles_log;
    auto airspeed_table = host::ServiceTable::create(airspeed_log);
    auto toggles_table = host::ServiceTable::create(toggles_log);
    ASSERT_TRUE(airspeed_table && toggles_table);
    // Each module has an import table of its own, so the second install must leave the first
    // module's calls going to airspeed_log.
    ASSERT_TRUE(host::install_service_table(airspeed->image, airspeed_table->address()));
    ASSERT_TRUE(host::install_service_table(toggles->image, toggles_table->address()));

    host::ClassicGauge dial(gauge_named(*airspeed, "Tavelin_Airspeed_MPH.gau"));
    auto button = host::GaugeInstance::create(gauge_named(*toggles, "GPS_Toggle"), "tGPS_PANEL");
    ASSERT_TRUE(button);
    // The calls alternate between the modules on purpose: running one module to its end before the
    // other would not show a handler that is shared or overwritten.
    ASSERT_TRUE(dial.query());
    ASSERT_TRUE(button->notify(2));
    ASSERT_TRUE(button->click(0));
    ASSERT_TRUE(dial.update());
    ASSERT_TRUE(button->click(0));

    const uint32_t first_element =
        gauge_named(*airspeed, "Tavelin_Airspeed_MPH.gau").elements[0].address;
    EXPECT_EQ(airspeed_log.entries,
              (std::vector<std::string>{"query_elements " + std::to_string(first_element),
                                        "update_elements " + std::to_string(first_element)}));
    // Two entries for three calls: the notification with code 2 needs no service for this
    // parameter string, and each click sends one event.
    EXPECT_EQ(toggles_log.entries,
              (std::vector<std::string>{"send_event 66506 225", "send_event 66506 225"}));
}

TEST(SharedProcess, AsManyTablesAsAPanelHoldsAreLiveTogether) {
    auto toggles = artifacts::load_built("Sarvek_Instr");
    ASSERT_TRUE(toggles);
    auto button = host::GaugeInstance::create(gauge_named(*toggles, "Radios_Toggle"), "o50");
    ASSERT_TRUE(button);
    constexpr int kTables = 200;
    // Held by pointer so that a log keeps its address while the vector grows; the table made from
    // it goes on referring to it.
    std::vector<std::unique_ptr<SlotLog>> logs;
    std::vector<host::ServiceTable> tables;
    for (int i = 0; i < kTables; ++i) {
        logs.push_back(std::make_unique<SlotLog>());
        auto table = host::ServiceTable::create(*logs.back());
        ASSERT_TRUE(table) << table.error();
        tables.push_back(std::move(*table));
    }
    // Installing replaces the table before it, so the module uses one at a time while all 200
    // exist. Going down from 199 in steps of 7 ends at 3 and installs 29 of them. The addresses
    // are asked for only now, when the vector no longer moves its elements.
    for (int i = kTables - 1; i >= 0; i -= 7) {
        ASSERT_TRUE(host::install_service_table(toggles->image, tables[size_t(i)].address()));
        ASSERT_TRUE(button->click(0));
    }
    for (int i = 0; i < kTables; ++i) {
        // Selects the same tables as the loop above: 199 gives 0, 192 gives 7, and 3 gives 196,
        // all multiples of 7. The other logs must be empty, which catches a click that still goes
        // through an earlier table or a neighbouring one.
        const bool clicked_through = (kTables - 1 - i) % 7 == 0;
        EXPECT_EQ(logs[size_t(i)]->entries.size(), clicked_through ? 1u : 0u) << "table " << i;
    }
}

}  // namespace
