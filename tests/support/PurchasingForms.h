/*
 * Ties each purchasing window class named below to its form class by specializing FormOf, where
 * PART looks up the type a widget has in that form. The specializations must stay at global scope,
 * and PART on a window without one does not compile, since the primary template is only declared.
 */
#pragma once

// The purchasing windows' forms, for PART (support/Parts.h).

#include "purchasing/Detalhe_Solicitacao_Direta.h"
#include "purchasing/Historico_Consumo.h"
#include "purchasing/Rel_Solicitacao_Material_Compra.h"
#include "purchasing/Solicitacao_Compra_Direta.h"
#include "purchasing/Solicitacao_Compra_Direta_Observacao.h"
#include "purchasing/SolicitacoesPendentes.h"
#include "support/FrameworkForms.h"
#include "support/Parts.h"

UI_FORM_OF(qalta::purchasing::TF_Solicitacao_Compra_Direta, Ui::TF_Solicitacao_Compra_Direta);
UI_FORM_OF(qalta::purchasing::TF_Detalhe_Solicitacao_Direta, Ui::TF_Detalhe_Solicitacao_Direta);
UI_FORM_OF(qalta::purchasing::TF_Rel_Solicitacao_Material_Compra, Ui::TF_Rel_Solicitacao_Material_Compra);
UI_FORM_OF(qalta::purchasing::TF_Solicitacao_Compra_Direta_Observacao,
           Ui::TF_Solicitacao_Compra_Direta_Observacao);
UI_FORM_OF(qalta::purchasing::TF_SolicitacoesPendentes, Ui::TF_SolicitacoesPendentes);
UI_FORM_OF(qalta::purchasing::TF_Historico_Consumo, Ui::TF_Historico_Consumo);
