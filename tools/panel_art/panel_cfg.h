// The panel.cfg text of a panel layout, as a designer would write it.
#pragma once

#include <string>

#include "panel_layout.h"

std::string panel_cfg_text(const PanelLayout& layout);
