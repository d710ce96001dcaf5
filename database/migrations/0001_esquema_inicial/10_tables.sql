-- Tables of the host's schemas that the purchasing module reads and writes.
-- Codes are integers; quantities numeric(15,4); money numeric(15,2); flags 0/1 smallint.

------------------------------------------------------------------------------------------
-- qalta: configuration, session parameters, user rights
------------------------------------------------------------------------------------------

-- Identifies the calling session: its backend pid plus its start time, so a later
-- session that happens to get the same pid never inherits rows of a dead one.
CREATE OR REPLACE FUNCTION qalta.sessao_atual() RETURNS text
LANGUAGE sql STABLE PARALLEL RESTRICTED AS $$
    SELECT pg_backend_pid()::text || '@' || coalesce(extract(epoch FROM s.backend_start)::text, '')
      FROM pg_stat_get_activity(pg_backend_pid()) s
$$;

-- Connection parameters that the host writes for the module right before DBSync.
-- A session sees and deletes only its own rows (row-level security below).
CREATE TABLE qalta.qalta_session (
    name    varchar(200) NOT NULL,
    c_value varchar(2000),
    n_value numeric,
    sessao  text NOT NULL DEFAULT qalta.sessao_atual()
);
CREATE INDEX qalta_session_sessao ON qalta.qalta_session (sessao);

-- One row of installation settings.
CREATE TABLE qalta.config_qalta (
    id_config                    smallint PRIMARY KEY DEFAULT 1 CHECK (id_config = 1),
    utiliza_baixa_solicit_compra smallint NOT NULL DEFAULT 0 CHECK (utiliza_baixa_solicit_compra IN (0, 1)),
    utiliza_lead_time            smallint NOT NULL DEFAULT 0 CHECK (utiliza_lead_time IN (0, 1)),
    utiliza_grupo_contas         smallint NOT NULL DEFAULT 0 CHECK (utiliza_grupo_contas IN (0, 1)),
    plano_contas_unificado       smallint NOT NULL DEFAULT 0 CHECK (plano_contas_unificado IN (0, 1)),
    utiliza_replicacao_dados     smallint NOT NULL DEFAULT 0 CHECK (utiliza_replicacao_dados IN (0, 1))
);

------------------------------------------------------------------------------------------
-- qalta_fis: companies and accounting
------------------------------------------------------------------------------------------

CREATE TABLE qalta_fis.empresa (
    codigo_empresa integer PRIMARY KEY CHECK (codigo_empresa > 0),
    razao_social   varchar(100) NOT NULL,
    nome_fantasia  varchar(60),
    cnpj           varchar(18),
    logotipo       bytea
);

-- Which companies each database user may work with (qalta.permissao_empresa).
CREATE TABLE qalta.usuario_empresa (
    usuario        varchar(63) NOT NULL,
    codigo_empresa integer NOT NULL REFERENCES qalta_fis.empresa,
    PRIMARY KEY (usuario, codigo_empresa)
);

-- codigo_empresa has codigo_empresa_filial as one of its branches.
CREATE TABLE qalta_fis.filial (
    codigo_empresa        integer NOT NULL REFERENCES qalta_fis.empresa,
    codigo_empresa_filial integer NOT NULL REFERENCES qalta_fis.empresa,
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial),
    CHECK (codigo_empresa <> codigo_empresa_filial)
);
CREATE INDEX filial_filial ON qalta_fis.filial (codigo_empresa_filial, codigo_empresa);

-- Chart of accounts. conta is the account number that a commitment code stands for
-- under the unified chart; codigo_conta_contabil_pai builds the account tree.
CREATE TABLE qalta_fis.conta_contabil (
    codigo_conta_contabil     integer PRIMARY KEY,
    conta                     integer NOT NULL,
    codigo_empresa            integer NOT NULL REFERENCES qalta_fis.empresa,
    descricao                 varchar(100) NOT NULL,
    codigo_conta_contabil_pai integer REFERENCES qalta_fis.conta_contabil,
    possui_centro_custo       smallint NOT NULL DEFAULT 0 CHECK (possui_centro_custo IN (0, 1)),
    ativo                     smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    UNIQUE (codigo_empresa, conta)
);
CREATE INDEX conta_contabil_conta ON qalta_fis.conta_contabil (conta);
CREATE INDEX conta_contabil_pai ON qalta_fis.conta_contabil (codigo_conta_contabil_pai);

-- Accounting entries waiting to be posted; grava_inconsistencia examines them.
CREATE TABLE qalta_fis.lancamento_contabil (
    id_lancamento         integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    codigo_empresa        integer NOT NULL REFERENCES qalta_fis.empresa,
    data                  date NOT NULL,
    chave                 integer NOT NULL,
    especie               varchar(30) NOT NULL,
    documento             varchar(40) NOT NULL,
    codigo_conta_contabil integer,
    valor_debito          numeric(15, 2) NOT NULL DEFAULT 0,
    valor_credito         numeric(15, 2) NOT NULL DEFAULT 0,
    contabilizado         smallint NOT NULL DEFAULT 0 CHECK (contabilizado IN (0, 1))
);

-- Inconsistencies found for the calling session (see pkg_inconsistencia_contabil).
CREATE TABLE qalta_fis.inconsistencia_contabilizacao (
    codigo_empresa integer NOT NULL,
    data           date,
    chave          integer,
    especie        varchar(30),
    documento      varchar(40),
    descricao_erro varchar(4000) NOT NULL,
    sessao         text NOT NULL DEFAULT qalta.sessao_atual()
);

------------------------------------------------------------------------------------------
-- qalta_ger: budget (commitments, cost objects)
------------------------------------------------------------------------------------------

CREATE TABLE qalta_ger.objeto_custo (
    codigo_objeto_custo integer PRIMARY KEY,
    descricao           varchar(60) NOT NULL,
    ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE TABLE qalta_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil integer NOT NULL REFERENCES qalta_fis.conta_contabil,
    codigo_objeto_custo   integer NOT NULL REFERENCES qalta_ger.objeto_custo,
    PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

CREATE TABLE qalta_ger.empenho (
    codigo_empenho          integer PRIMARY KEY,
    descricao               varchar(60) NOT NULL,
    ativo                   smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    tipo_empenho_financeiro smallint NOT NULL DEFAULT 1 CHECK (tipo_empenho_financeiro IN (0, 1)),
    valor                   numeric(15, 2)
);

------------------------------------------------------------------------------------------
-- qalta_rh: employees
------------------------------------------------------------------------------------------

CREATE TABLE qalta_rh.funcionario (
    codigo_funcionario             integer PRIMARY KEY,
    nome                           varchar(60) NOT NULL,
    username                       varchar(63),
    codigo_objeto_custo            integer REFERENCES qalta_ger.objeto_custo,
    alterar_empenho_solicit_compra smallint NOT NULL DEFAULT 0 CHECK (alterar_empenho_solicit_compra IN (0, 1))
);
CREATE UNIQUE INDEX funcionario_username ON qalta_rh.funcionario (upper(username));

CREATE TABLE qalta_ger.objeto_custo_funcionario (
    codigo_objeto_custo integer NOT NULL REFERENCES qalta_ger.objeto_custo,
    codigo_funcionario  integer NOT NULL REFERENCES qalta_rh.funcionario,
    PRIMARY KEY (codigo_objeto_custo, codigo_funcionario)
);

------------------------------------------------------------------------------------------
-- qalta_man: maintenance
------------------------------------------------------------------------------------------

CREATE TABLE qalta_man.ordem_servico (
    sequencial_ordem_servico integer PRIMARY KEY,
    descricao_ordem_servico  varchar(45) NOT NULL,
    data_abertura            date NOT NULL,
    data_pre_encerramento    date,
    data_encerramento        date
);

------------------------------------------------------------------------------------------
-- qalta_mat: materials and stock
------------------------------------------------------------------------------------------

CREATE TABLE qalta_mat.parametro_materiais (
    id_parametro              smallint PRIMARY KEY DEFAULT 1 CHECK (id_parametro = 1),
    visualiza_sugestao_compra smallint NOT NULL DEFAULT 0
);

CREATE TABLE qalta_mat.unidade_medida (
    codigo_unidade_medida varchar(3) PRIMARY KEY,
    descricao             varchar(40) NOT NULL
);

-- confirma: 0 request approved at once ("S"), 1 needs approval ("P");
-- compra: 0 the identification may not be purchased.
CREATE TABLE qalta_mat.identificacao (
    codigo_identificacao integer PRIMARY KEY,
    descricao            varchar(60) NOT NULL,
    confirma             smallint,
    compra               smallint
);

CREATE TABLE qalta_mat.familia (
    codigo_familia integer PRIMARY KEY,
    nome           varchar(40) NOT NULL
);

-- Group codes are numbered within their family.
CREATE TABLE qalta_mat.grupo (
    codigo_familia integer NOT NULL REFERENCES qalta_mat.familia,
    codigo_grupo   integer NOT NULL,
    nome           varchar(40) NOT NULL,
    ativo          smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    conta_contabil integer REFERENCES qalta_fis.conta_contabil,
    codigo_empenho integer REFERENCES qalta_ger.empenho,
    PRIMARY KEY (codigo_familia, codigo_grupo)
);
CREATE INDEX grupo_codigo_grupo ON qalta_mat.grupo (codigo_grupo);

CREATE TABLE qalta_mat.grupo_usuario (
    codigo_familia  integer NOT NULL,
    codigo_grupo    integer NOT NULL,
    usuario         varchar(63) NOT NULL,
    solicita_compra smallint NOT NULL DEFAULT 0 CHECK (solicita_compra IN (0, 1)),
    PRIMARY KEY (codigo_familia, codigo_grupo, usuario),
    FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES qalta_mat.grupo
);
CREATE INDEX grupo_usuario_usuario ON qalta_mat.grupo_usuario (usuario);

-- Stock account of a group per company (configuration utiliza_grupo_contas = 1).
CREATE TABLE qalta_mat.grupo_conta_contabil (
    codigo_familia integer NOT NULL,
    codigo_grupo   integer NOT NULL,
    codigo_empresa integer NOT NULL REFERENCES qalta_fis.empresa,
    conta_estoque  integer NOT NULL REFERENCES qalta_fis.conta_contabil,
    PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empresa),
    FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES qalta_mat.grupo
);

-- Commitments (and optionally a cost object) that a group's requests are charged to.
CREATE TABLE qalta_mat.grupo_objeto_empenho (
    codigo_familia      integer NOT NULL,
    codigo_grupo        integer NOT NULL,
    codigo_empenho      integer NOT NULL REFERENCES qalta_ger.empenho,
    codigo_objeto_custo integer REFERENCES qalta_ger.objeto_custo,
    PRIMARY KEY (codigo_familia, codigo_grupo, codigo_empenho),
    FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES qalta_mat.grupo
);

CREATE TABLE qalta_mat.almoxarifado (
    codigo_almoxarifado integer PRIMARY KEY,
    nome                varchar(60) NOT NULL,
    codigo_empresa      integer NOT NULL REFERENCES qalta_fis.empresa,
    codigo_objeto_custo integer REFERENCES qalta_ger.objeto_custo,
    ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);
CREATE INDEX almoxarifado_empresa ON qalta_mat.almoxarifado (codigo_empresa);

CREATE TABLE qalta_mat.material (
    codigo_material       integer PRIMARY KEY,
    nome                  varchar(250) NOT NULL,
    codigo_unidade_medida varchar(3) NOT NULL REFERENCES qalta_mat.unidade_medida,
    codigo_familia        integer NOT NULL,
    codigo_grupo          integer NOT NULL,
    codigo_identificacao  integer NOT NULL REFERENCES qalta_mat.identificacao,
    codigo_almoxarifado   integer NOT NULL REFERENCES qalta_mat.almoxarifado,
    xyz                   char(1) CHECK (xyz IN ('X', 'Y', 'Z')),
    aplicacao_direta      smallint NOT NULL DEFAULT 0 CHECK (aplicacao_direta IN (0, 1)),
    tipo_material         smallint NOT NULL DEFAULT 1,
    lead_time             numeric(5),
    estoque_minimo        numeric(15, 4),
    estoque_maximo        numeric(15, 4),
    data_visto            date,
    icms_entrada          numeric(5, 2),
    ipi_entrada           numeric(5, 2),
    icms_saida            numeric(5, 2),
    ipi_saida             numeric(5, 2),
    FOREIGN KEY (codigo_familia, codigo_grupo) REFERENCES qalta_mat.grupo
);
CREATE INDEX material_familia_grupo ON qalta_mat.material (codigo_familia, codigo_grupo);
CREATE INDEX material_identificacao ON qalta_mat.material (codigo_identificacao);
CREATE INDEX material_almoxarifado ON qalta_mat.material (codigo_almoxarifado);
CREATE INDEX material_nome ON qalta_mat.material (nome);

-- Stock record of a material in a warehouse, with its limits and XYZ class there.
CREATE TABLE qalta_mat.estoque (
    codigo_material     integer NOT NULL REFERENCES qalta_mat.material,
    codigo_almoxarifado integer NOT NULL REFERENCES qalta_mat.almoxarifado,
    estoque_minimo      numeric(15, 4),
    estoque_maximo      numeric(15, 4),
    xyz                 char(1) CHECK (xyz IN ('X', 'Y', 'Z')),
    ativo               smallint NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    PRIMARY KEY (codigo_material, codigo_almoxarifado)
);
CREATE INDEX estoque_almoxarifado ON qalta_mat.estoque (codigo_almoxarifado);

-- Stock ledger: one row per receipt ('E') or issue ('S'); quantities are positive,
-- valor is the total value of a receipt. codigo_empresa is the movement's company: as a rule
-- its warehouse's, copied in so company figures need no join, but nothing holds it to that,
-- and every company figure (and every summary below) goes by this column.
CREATE TABLE qalta_mat.conta_corrente_estoque (
    id_movimento        bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    codigo_material     integer NOT NULL REFERENCES qalta_mat.material,
    codigo_almoxarifado integer NOT NULL REFERENCES qalta_mat.almoxarifado,
    codigo_empresa      integer NOT NULL REFERENCES qalta_fis.empresa,
    data_saldo          date NOT NULL,
    tipo_movimento      char(1) NOT NULL CHECK (tipo_movimento IN ('E', 'S')),
    quantidade          numeric(15, 4) NOT NULL CHECK (quantidade >= 0),
    valor               numeric(15, 2) NOT NULL DEFAULT 0
);
-- Covering index of every per-material figure: index-only scans by material and date.
CREATE INDEX conta_corrente_estoque_material_data ON qalta_mat.conta_corrente_estoque
    (codigo_material, data_saldo)
    INCLUDE (codigo_almoxarifado, codigo_empresa, tipo_movimento, quantidade, valor);

-- Monthly totals per material x warehouse x month (mes = first day of the month) x the
-- movements' company, kept by triggers on the ledger. Complete months are read from here.
CREATE TABLE qalta_mat.resumo_mensal_estoque (
    codigo_material     integer NOT NULL,
    codigo_almoxarifado integer NOT NULL,
    mes                 date NOT NULL,
    codigo_empresa      integer NOT NULL,
    quantidade_entrada  numeric NOT NULL DEFAULT 0,
    quantidade_saida    numeric NOT NULL DEFAULT 0,
    valor_entrada       numeric NOT NULL DEFAULT 0,
    PRIMARY KEY (codigo_material, codigo_almoxarifado, mes, codigo_empresa)
        INCLUDE (quantidade_entrada, quantidade_saida, valor_entrada)
);

-- Totals of every movement ever per material x warehouse x the movements' company (a
-- position; as a rule one per material and warehouse): the stock at a date is this
-- minus what moved after the date. ultima_data is never earlier than the latest movement
-- (an upper bound: deletions leave it), so a date on or after it needs no further reading.
-- The period figures are the receipts and issues of the month mes (the current month when
-- they were worked out), of the months before it, and of the day ultima_data: the routines
-- answer a date of that month from this one row and read the summary and the ledger only
-- for other dates. Each figure is NULL where its source has no row, as the sums over the
-- source are: *_razao and *_ultimo_dia sum the ledger, the others the monthly summary.
-- A mes of -infinity: not worked out yet.
CREATE TABLE qalta_mat.posicao_estoque (
    codigo_material     integer NOT NULL,
    codigo_almoxarifado integer NOT NULL,
    codigo_empresa      integer NOT NULL,
    quantidade          numeric NOT NULL DEFAULT 0,
    quantidade_entrada  numeric NOT NULL DEFAULT 0,
    valor_entrada       numeric NOT NULL DEFAULT 0,
    ultima_data         date,
    mes                 date NOT NULL DEFAULT '-infinity',
    entrada_mes         numeric,
    saida_mes           numeric,
    entrada_mes_razao   numeric,
    saida_mes_razao     numeric,
    saida_mes_1         numeric, -- the month before mes
    saida_mes_2         numeric,
    saida_mes_3         numeric,
    saida_12_meses      numeric, -- the twelve months before mes
    entrada_ultimo_dia  numeric, -- on the day ultima_data
    saida_ultimo_dia    numeric,
    PRIMARY KEY (codigo_material, codigo_almoxarifado, codigo_empresa)
        INCLUDE (quantidade, quantidade_entrada, valor_entrada, ultima_data,
                 mes, entrada_mes, saida_mes, entrada_mes_razao, saida_mes_razao, saida_mes_1, saida_mes_2,
                 saida_mes_3, saida_12_meses, entrada_ultimo_dia, saida_ultimo_dia)
);

-- tipo 'B' blocks the material, 'D' releases it; the latest entry counts.
CREATE TABLE qalta_mat.historico_bloqueio_material (
    id_historico    integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    codigo_material integer NOT NULL REFERENCES qalta_mat.material,
    data            timestamp(0) NOT NULL,
    tipo            char(1) NOT NULL CHECK (tipo IN ('B', 'D')),
    motivo          varchar(200)
);
CREATE INDEX historico_bloqueio_material_material ON qalta_mat.historico_bloqueio_material (codigo_material, data);

CREATE TABLE qalta_mat.observacao_material (
    id_observacao_material integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    codigo_material        integer NOT NULL REFERENCES qalta_mat.material,
    data                   timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    observacao             varchar(2000) NOT NULL
);
CREATE INDEX observacao_material_material ON qalta_mat.observacao_material (codigo_material, id_observacao_material);

-- Purchase orders. situacao: 'A' open, 'F' closed, 'C' cancelled.
CREATE TABLE qalta_mat.ordem_compra (
    ano_ordem_compra    integer NOT NULL,
    numero_ordem_compra integer NOT NULL,
    codigo_empresa      integer NOT NULL REFERENCES qalta_fis.empresa,
    data                date NOT NULL,
    situacao            char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'F', 'C')),
    PRIMARY KEY (ano_ordem_compra, numero_ordem_compra)
);

CREATE TABLE qalta_mat.item_ordem_compra (
    ano_ordem_compra    integer NOT NULL,
    numero_ordem_compra integer NOT NULL,
    sequencia           integer NOT NULL,
    codigo_material     integer NOT NULL REFERENCES qalta_mat.material,
    quantidade          numeric(15, 4) NOT NULL,
    quantidade_recebida numeric(15, 4) NOT NULL DEFAULT 0,
    valor_unitario      numeric(15, 4) NOT NULL DEFAULT 0,
    PRIMARY KEY (ano_ordem_compra, numero_ordem_compra, sequencia),
    FOREIGN KEY (ano_ordem_compra, numero_ordem_compra) REFERENCES qalta_mat.ordem_compra
);
CREATE INDEX item_ordem_compra_material ON qalta_mat.item_ordem_compra (codigo_material)
    INCLUDE (ano_ordem_compra, numero_ordem_compra, quantidade, quantidade_recebida);

CREATE SEQUENCE qalta_mat.sq_solicitacao_compra START WITH 1000;

-- Purchase requests: one row per request line. 0 stands for "none" in
-- codigo_objeto_custo_orcamento, codigo_almoxarifado and sequencial_ordem_servico, so
-- those carry no foreign key. aprovado: 'S' approved, 'P' awaiting approval, 'N' refused.
CREATE TABLE qalta_mat.solicitacao_compra (
    ano_solicitacao               integer NOT NULL,
    numero_solicitacao            integer NOT NULL,
    codigo_empenho                integer REFERENCES qalta_ger.empenho,
    codigo_objeto_custo           integer REFERENCES qalta_ger.objeto_custo,
    codigo_objeto_custo_orcamento integer,
    ano_processo_compra           integer,
    ano_processo                  integer,
    numero_processo               integer,
    previsao_entrega              date,
    data                          timestamp(0) NOT NULL,
    codigo_empresa                integer NOT NULL REFERENCES qalta_fis.empresa,
    observacao                    varchar(1024),
    codigo_unidade_medida         varchar(3) REFERENCES qalta_mat.unidade_medida,
    codigo_funcionario            integer,
    codigo_material               integer NOT NULL REFERENCES qalta_mat.material,
    quantidade                    numeric(15, 4) NOT NULL,
    aprovado                      char(1) CHECK (aprovado IN ('S', 'P', 'N')),
    autorizante                   varchar(18),
    marca                         varchar(18),
    codigo_usuario                integer,
    tipo                          smallint NOT NULL DEFAULT 1 CHECK (tipo IN (1, 2)),
    forma                         smallint NOT NULL DEFAULT 1,
    codigo_antigo                 integer,
    uso_interno                   varchar(393),
    prioridade                    smallint NOT NULL DEFAULT 0 CHECK (prioridade IN (0, 1)),
    codigo_almoxarifado           integer,
    sequencial_ordem_servico      integer,
    id_item_compra                integer,
    data_baixa                    timestamp(0),
    PRIMARY KEY (ano_solicitacao, numero_solicitacao)
);
CREATE INDEX solicitacao_compra_material ON qalta_mat.solicitacao_compra (codigo_material, data);
CREATE INDEX solicitacao_compra_numero ON qalta_mat.solicitacao_compra (numero_solicitacao);
CREATE INDEX solicitacao_compra_data ON qalta_mat.solicitacao_compra (data);
