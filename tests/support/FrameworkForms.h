#pragma once

// The framework's dialogs' forms, for PART (support/Parts.h). A test that names a part includes the
// dialog's ui_ header too.

#include "framework/Erro.h"
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "framework/PesquisaGlobal5Report.h"
#include "framework/ProcessarContabilizacaoInconsistencia.h"
#include "support/Parts.h"

UI_FORM_OF(qalta::framework::TF_Erro, Ui::TF_Erro);
UI_FORM_OF(qalta::framework::TF_PesquisaGlobal, Ui::TF_PesquisaGlobal);
UI_FORM_OF(qalta::framework::TF_PesquisaGlobal2, Ui::TF_PesquisaGlobal2);
UI_FORM_OF(qalta::framework::TF_PesquisaGlobal5, Ui::TF_PesquisaGlobal5);
UI_FORM_OF(qalta::framework::TF_PesquisaGlobal5Report, Ui::TF_PesquisaGlobal5Report);
UI_FORM_OF(qalta::framework::TF_ProcessarContabilizacaoInconsistencia,
           Ui::TF_ProcessarContabilizacaoInconsistencia);
