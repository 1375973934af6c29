<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TF_sasis_utilisateur</name>
    <message><source>Utilisateur</source><translation>المستخدم</translation></message>
    <message><source>Nom utilisateur</source><translation>اسم المستخدم</translation></message>
    <message><source>Mot de passe </source><translation>كلمة المرور</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Retour  [F10]</source><translation>رجوع  [F10]</translation></message>
</context>
</TS>
