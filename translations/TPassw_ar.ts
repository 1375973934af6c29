<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TPassw</name>
    <message><source>Identification</source><translation>تسجيل الدخول</translation></message>
    <message><source>Orlantis Crédit - Versement</source><translation>أورلانتيس - الديون و التسديدات</translation></message>
    <message><source>Utilisateur</source><translation>المستخدم</translation></message>
    <message><source>Mot de passe</source><translation>كلمة المرور</translation></message>
    <message><source>Entrer</source><translation>دخول</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>Maintenance
à distance</source><translation>صيانة
عن بعد</translation></message>
    <message><source>Arabic</source><translation>العربية</translation></message>
    <message><source>Francais</source><translation>الفرنسية</translation></message>
</context>
</TS>
