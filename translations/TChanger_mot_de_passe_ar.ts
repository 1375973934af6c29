<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TChanger_mot_de_passe</name>
    <message><source>Changer Mot de Passe</source><translation>تغيير كلمة المرور</translation></message>
    <message><source>Utilisateur</source><translation>المستخدم</translation></message>
    <message><source>Mot de passe actuel</source><translation>كلمة المرور الحالية</translation></message>
    <message><source>Nouveau mot de passe</source><translation>كلمة المرور الجديدة</translation></message>
    <message><source>Confirmer le mot de passe</source><translation>تأكيد كلمة المرور</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
</context>
</TS>
