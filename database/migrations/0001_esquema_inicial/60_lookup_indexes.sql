-- Indexes for the lookup dialogs over the materials (100 000 rows and more).
--
-- Opening: the console's material lookup lists the materials of the user's groups ordered by name.
-- With the name and the join keys in one index, PostgreSQL reads the materials in name order from the
-- index alone and joins the few groups as it goes: no sort of the whole list, and the first rows
-- leave the server at once.
CREATE INDEX material_nome_pesquisa ON qalta_mat.material (nome)
    INCLUDE (codigo_material, codigo_familia, codigo_grupo);

-- Searching: the dialogs compare a column by LIKE with a pattern that may begin with '%' ("Contendo",
-- "Finalizado"), in upper case, lower case or as typed, and the report's lookup binds such a pattern
-- and compares it by ILIKE (the word in any case). A btree serves none of these; trigram indexes
-- (pg_trgm, in PostgreSQL's contrib) serve LIKE and ILIKE in every form, and "=", each on the very
-- expression the predicate builds.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX material_nome_trgm ON qalta_mat.material USING gin (nome gin_trgm_ops);
CREATE INDEX material_nome_maiusculas_trgm ON qalta_mat.material USING gin (upper(nome) gin_trgm_ops);
CREATE INDEX material_nome_minusculas_trgm ON qalta_mat.material USING gin (lower(nome) gin_trgm_ops);
-- The code column searched in the default case mode (upper case): Upper("Código"::text).
CREATE INDEX material_codigo_maiusculas_trgm ON qalta_mat.material
    USING gin (upper(codigo_material::text) gin_trgm_ops);
