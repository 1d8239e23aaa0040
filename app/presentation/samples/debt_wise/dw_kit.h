#pragma once
// The Debt Wise control kit in one include: every screen of the sample is composed from these.

#include "presentation/samples/debt_wise/dw_buttons.h"
#include "presentation/samples/debt_wise/dw_charts.h"
#include "presentation/samples/debt_wise/dw_field.h"
#include "presentation/samples/debt_wise/dw_layout.h"
#include "presentation/samples/debt_wise/dw_navigation.h"
#include "presentation/samples/debt_wise/dw_result.h"
#include "presentation/samples/debt_wise/dw_rows.h"
#include "presentation/samples/debt_wise/dw_selection.h"
#include "presentation/samples/debt_wise/dw_surface.h"
#include "presentation/samples/debt_wise/dw_surfaces.h"
#include "presentation/samples/debt_wise/dw_text.h"
#include "presentation/samples/debt_wise/loan_theme.h"
