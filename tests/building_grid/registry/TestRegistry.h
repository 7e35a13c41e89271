#pragma once

#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace lorvane {
class BuildingStore;
}
using lorvane::BuildingStore;

/**
 * The registry databases the store, loading, saving and editing suites run on: the embedded
 * SQLite database and the throwaway PostgreSQL server the test command starts. A suite is
 * parameterized over Backend and asks for a ScratchRegistry per store it opens.
 */
namespace registrytest {

enum class Backend { Sqlite, Postgres };

/// Both backends, for INSTANTIATE_TEST_SUITE_P.
inline auto allBackends()
{
    return ::testing::Values(Backend::Sqlite, Backend::Postgres);
}

std::string backendName(const ::testing::TestParamInfo<Backend> &info);

/**
 * A fresh, empty registry: an in-memory SQLite database, or a schema of its own on the test
 * server (so suites running side by side never see each other's rows), dropped again when this
 * goes. Its connection string carries Create=yes, so opening it creates the tables.
 * Fails the test (not skips) when the server is not there.
 */
class ScratchRegistry
{
public:
    explicit ScratchRegistry(Backend backend);
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry &) = delete;
    ScratchRegistry &operator=(const ScratchRegistry &) = delete;

    QString connString() const { return m_connString; }
    Backend backend() const { return m_backend; }

private:
    Backend m_backend;
    QString m_schema;
    QString m_connString;
};

/// The backend freshRegistry() uses; a RegistryFixture sets it from its parameter.
void useBackend(Backend backend);
Backend currentBackend();

/**
 * The connection string of a fresh registry on the current backend, kept until
 * dropScratchRegistries() (a RegistryFixture calls it when the test ends).
 */
QString freshRegistry();
void dropScratchRegistries();

inline Backend backendOf(Backend backend)
{
    return backend;
}
template <typename T> Backend backendOf(const std::tuple<T, Backend> &param)
{
    return std::get<1>(param);
}

/**
 * A suite that runs on every registry database: its parameter is the Backend (or a tuple whose
 * second member is), and freshRegistry() follows it. Derived SetUp/TearDown call these first.
 */
template <typename Param = Backend> class RegistryFixture : public ::testing::TestWithParam<Param>
{
protected:
    void SetUp() override { useBackend(backendOf(this->GetParam())); }
    void TearDown() override { dropScratchRegistries(); }
    Backend backend() const { return backendOf(this->GetParam()); }
};

/// Declares @p suite as a RegistryFixture and runs its TEST_P cases on SQLite and PostgreSQL.
#define REGISTRY_SUITE(suite)                                                                                \
    class suite : public registrytest::RegistryFixture<>                                                     \
    {                                                                                                        \
    };                                                                                                       \
    INSTANTIATE_TEST_SUITE_P(Registries, suite, registrytest::allBackends(), registrytest::backendName)

/// The test server's connection string (no schema chosen); fails the test when there is none.
QString serverConnString();

/**
 * Makes every @p event ("insert" or "delete") on @p table fail with "injected" when @p condition
 * (an expression over new./old. columns, empty for always) holds, on either backend.
 */
void refuseOn(BuildingStore &store, Backend backend, const QString &table, const QString &event,
              const QString &condition = QString());

} // namespace registrytest
