/*
 * Keeps one set of routes for the whole program in a function-local static, created empty on first
 * use.
 */
#include "table/TableRoutes.h"

#include <utility>

namespace {

TableRoutes& installedRoutes() {
    static TableRoutes routes;
    return routes;
}

}  // namespace

void TableRoutes::install(TableRoutes routes) {
    installedRoutes() = std::move(routes);
}

const TableRoutes& TableRoutes::installed() {
    return installedRoutes();
}
