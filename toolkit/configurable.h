#pragma once
// Mix-in for views that their owner reconfigures: every setConfig reaches the hook, equal or not.

#include <utility>

template <typename Config>
class Configurable {
public:
    virtual ~Configurable() = default;

    void setConfig(Config config)
    {
        Config previous = std::exchange(m_config, std::move(config));
        configUpdated(previous);
    }
    const Config &config() const { return m_config; }

protected:
    explicit Configurable(Config initial = Config{}) : m_config(std::move(initial)) {}
    // Compare with config() to see what changed; called also when nothing did.
    virtual void configUpdated(const Config &previous) = 0;

private:
    Config m_config;
};
