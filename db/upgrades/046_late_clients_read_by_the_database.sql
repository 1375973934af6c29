-- The late clients' figures worked out by the database: each client's credits walked newest first until
-- they cover its balance, and not every entry sent to the workstation. Run again, it changes nothing.

-- No descending index of its own for that walk: beside IX_CREDIT_TIERS_KIND_DATE, whose statistics date
-- from an empty table, a new index on the same columns turned the plan of every tiers's entry list into a
-- walk of the whole date index (a key typed went from 7 to 73 ms at 2,000,000 entries).
SET TERM ^ ;

-- Every client of keys FIRST_KEY to LAST_KEY who owes something at AS_OF (entries dated later left out):
-- its balance (the kept per-tiers sums less the entries dated after AS_OF), the date of its oldest credit
-- not yet paid (payments pay the oldest credits first, so its credits are walked newest first until they
-- cover the balance), and its last payment's date and what was paid that day. The rules of lateness are
-- the workstation's.
CREATE OR ALTER PROCEDURE RELANCE_CLIENTS (AS_OF DATE, FIRST_KEY INTEGER, LAST_KEY INTEGER)
RETURNS (NUM_CLIENT_AUTO INTEGER, NUM_CLIENT VARCHAR(20), NOM_PRENOM VARCHAR(60), TELEPHONE VARCHAR(20),
    SOLDE_MAX DOUBLE PRECISION, CHOIX_DATE_LIMITE VARCHAR(1), DATE_LIMITE_REGLEMENT DATE,
    SOLDE NUMERIC(18, 4), DATE_CREDIT_ANCIEN DATE, DATE_DERNIER_VERSEMENT DATE,
    DERNIER_VERSEMENT NUMERIC(18, 4))
AS
    DECLARE LEFT_TO_COVER NUMERIC(18, 4);
    DECLARE D DATE;
    DECLARE C NUMERIC(18, 4);
BEGIN
    -- A balance shown as 0.00 is no debt. The entries after the date are found by the date index (+ 0:
    -- not by the tiers index, which would visit every entry of the keys).
    FOR SELECT T.NUM_CLIENT_AUTO, T.NUM_CLIENT, T.NOM_PRENOM, T.TELEPHONE, T.SOLDE_MAX, T.CHOIX_DATE_LIMITE,
            T.DATE_LIMITE_REGLEMENT, B.SOLDE
        FROM (SELECT K, SUM(AMOUNT) AS SOLDE FROM (
                SELECT NUM_CLIENT_AUTO AS K,
                    IIF(TYPE_VERSEMENT = 'CREDIT', SUM_C, 0) - IIF(TYPE_VERSEMENT = 'VERSEMENT', SUM_V, 0) AS AMOUNT
                FROM CREDIT_TIERS_SUMS WHERE NUM_CLIENT_AUTO BETWEEN :FIRST_KEY AND :LAST_KEY
                UNION ALL
                SELECT NUM_CLIENT_AUTO + 0,
                    IIF(TYPE_VERSEMENT = 'VERSEMENT', CAST(COALESCE(SOMME_VSERMENT, 0) AS NUMERIC(18, 4)), 0)
                    - IIF(TYPE_VERSEMENT = 'CREDIT', CAST(COALESCE(SOMME_CREDIT, 0) AS NUMERIC(18, 4)), 0)
                FROM CREDIT WHERE DATE_CREDIT > :AS_OF AND NUM_CLIENT_AUTO + 0 BETWEEN :FIRST_KEY AND :LAST_KEY)
              GROUP BY K HAVING SUM(AMOUNT) >= 0.005) B
        JOIN TIERS T ON T.NUM_CLIENT_AUTO = B.K
        WHERE T.TYPE_TIERS = 'CLIENT'
        ORDER BY T.NUM_CLIENT_AUTO
        INTO :NUM_CLIENT_AUTO, :NUM_CLIENT, :NOM_PRENOM, :TELEPHONE, :SOLDE_MAX, :CHOIX_DATE_LIMITE,
            :DATE_LIMITE_REGLEMENT, :SOLDE
    DO BEGIN
        -- A credit of no amount (or less) pays nothing and is owed nothing.
        -- The date is no key here (+ 0): with statistics of an empty table the engine would walk the
        -- whole date index for each client instead of the client's own entries.
        LEFT_TO_COVER = SOLDE;
        DATE_CREDIT_ANCIEN = NULL;
        FOR SELECT DATE_CREDIT, CAST(COALESCE(SOMME_CREDIT, 0) AS NUMERIC(18, 4)) FROM CREDIT
            WHERE NUM_CLIENT_AUTO = :NUM_CLIENT_AUTO AND TYPE_VERSEMENT = 'CREDIT' AND DATE_CREDIT + 0 <= :AS_OF
            ORDER BY NUM_CLIENT_AUTO DESC, TYPE_VERSEMENT DESC, DATE_CREDIT DESC
            INTO :D, :C
        DO BEGIN
            IF (C > 0) THEN
            BEGIN
                DATE_CREDIT_ANCIEN = D;
                LEFT_TO_COVER = LEFT_TO_COVER - C;
                IF (LEFT_TO_COVER <= 0) THEN LEAVE;
            END
        END
        DATE_DERNIER_VERSEMENT = NULL;
        DERNIER_VERSEMENT = NULL;
        FOR SELECT DATE_CREDIT, CAST(COALESCE(SOMME_VSERMENT, 0) AS NUMERIC(18, 4)) FROM CREDIT
            WHERE NUM_CLIENT_AUTO = :NUM_CLIENT_AUTO AND TYPE_VERSEMENT = 'VERSEMENT' AND DATE_CREDIT + 0 <= :AS_OF
            ORDER BY NUM_CLIENT_AUTO DESC, TYPE_VERSEMENT DESC, DATE_CREDIT DESC
            INTO :D, :C
        DO BEGIN
            IF (D < DATE_DERNIER_VERSEMENT) THEN LEAVE;
            DATE_DERNIER_VERSEMENT = D;
            DERNIER_VERSEMENT = COALESCE(DERNIER_VERSEMENT, 0) + C;
        END
        SUSPEND;
    END
END^
SET TERM ; ^
COMMIT;

GRANT EXECUTE ON PROCEDURE RELANCE_CLIENTS TO ROLE LEDGER_WORKSTATION;
