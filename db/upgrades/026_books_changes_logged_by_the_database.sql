-- Every change of an entry or a tiers leaves its row in the action log, written by the database with
-- the texts the windows log ("Nouveau Crédit", "Supprimer le Client ", ...), whoever makes it: the
-- program, or a statement typed outside it; a row locked (SELECT ... WITH LOCK) fires no trigger.
-- Run again, it changes nothing.

SET TERM ^ ;
CREATE OR ALTER TRIGGER CREDIT_LOG_AIUD FOR CREDIT ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 20 AS
    DECLARE ACTION_TEXT VARCHAR(30);
    DECLARE TIERS_KEY INTEGER;
    DECLARE KIND VARCHAR(10);
BEGIN
    -- The administrator's bulk loads (archives, generated books) ask for no log row.
    IF (CURRENT_USER = 'SYSDBA' AND RDB$GET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING') = '1') THEN EXIT;
    IF (DELETING) THEN
    BEGIN
        -- Texts assigned one by one: an IIF of two texts pads the shorter with spaces.
        IF (OLD.TYPE_VERSEMENT = 'CREDIT') THEN ACTION_TEXT = 'Supprimer Crédit '; ELSE ACTION_TEXT = 'Supprimer Versement ';
        TIERS_KEY = OLD.NUM_CLIENT_AUTO;
        KIND = NULL;
    END
    ELSE
    BEGIN
        IF (INSERTING AND NEW.TYPE_VERSEMENT = 'CREDIT') THEN ACTION_TEXT = 'Nouveau Crédit';
        ELSE IF (INSERTING) THEN ACTION_TEXT = 'Nouveau versement';
        ELSE IF (NEW.TYPE_VERSEMENT = 'CREDIT') THEN ACTION_TEXT = 'Modifier Crédit';
        ELSE ACTION_TEXT = 'Modifier versement';
        TIERS_KEY = NEW.NUM_CLIENT_AUTO;
        KIND = NEW.TYPE_VERSEMENT;
    END
    INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR, NOM_CLIENT, TYPE_ACTION)
    VALUES (:ACTION_TEXT, RDB$GET_CONTEXT('USER_SESSION', 'LEDGER_USER'),
        (SELECT NOM_PRENOM FROM TIERS WHERE NUM_CLIENT_AUTO = :TIERS_KEY), :KIND);
END^

CREATE OR ALTER TRIGGER TIERS_LOG_AIUD FOR TIERS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 20 AS
    DECLARE ACTION_TEXT VARCHAR(30) = 'Supprimer le Client ';
BEGIN
    -- The administrator's bulk loads (archives, generated books) ask for no log row.
    IF (CURRENT_USER = 'SYSDBA' AND RDB$GET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING') = '1') THEN EXIT;
    IF (INSERTING) THEN ACTION_TEXT = 'Ajouter Nouveau Client';
    IF (UPDATING) THEN ACTION_TEXT = 'Modifier un Client';
    INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR, NOM_CLIENT, TYPE_ACTION)
    VALUES (:ACTION_TEXT,
        RDB$GET_CONTEXT('USER_SESSION', 'LEDGER_USER'),
        IIF(DELETING, OLD.NOM_PRENOM, NEW.NOM_PRENOM), NULL);
END^
SET TERM ; ^
-- The rights, once the triggers above exist.
COMMIT;

GRANT INSERT ON ACTION_UTILISATEUR TO TRIGGER CREDIT_LOG_AIUD, TRIGGER TIERS_LOG_AIUD;
GRANT SELECT ON TIERS TO TRIGGER CREDIT_LOG_AIUD;
