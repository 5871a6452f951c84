// Helpers shared by the base and scene tests: log capture, a drawing probe node, float comparisons.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "render/DrawList.h"
#include "scene/Node.h"

namespace pf::testing_support {

// Collects every log line while alive.
class LogCapture {
public:
    struct Line {
        LogLevel level{};
        std::string tag, message;
    };
    LogCapture() {
        setLogSink([this](LogLevel level, const std::string& tag, const std::string& message) {
            lines.push_back({level, tag, message});
        });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // How many lines mention the text.
    int countMentioning(const std::string& text) const {
        int n = 0;
        for (const Line& line : lines)
            if (line.message.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<Line> lines;
};

// A node that writes its name into a shared trace when drawn.
class TraceNode : public Node {
public:
    static TraceNode* create(const std::string& name, std::vector<std::string>* trace) {
        auto* node = new TraceNode();
        node->setName(name);
        node->trace_ = trace;
        node->autorelease();
        return node;
    }
    void draw(DrawList&, const AffineTransform&) override { trace_->push_back(getName()); }

private:
    std::vector<std::string>* trace_ = nullptr;
};

inline void expectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void expectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

inline std::string dataPath(const std::string& relative) { return std::string(SCOOPALO_TEST_DATA) + "/" + relative; }

} // namespace pf::testing_support
