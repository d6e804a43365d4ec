// The saved game's service table.
#include "engine/save/save_services.h"

SSaveServices& Save_Services() {
    static SSaveServices services;
    return services;
}
